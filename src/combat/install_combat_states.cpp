/*
 * Points the battle's slots in the shared state set at factories for the real state classes. No
 * state is built here; that happens when a factory is called with a context. Callers that want to
 * keep some earlier factories must copy them first, as HeadlessBattle does with its fakes.
 */
#include "combat/install_combat_states.h"

#include <memory>
#include <utility>

#include "combat/combat_state.h"
#include "combat/dropping_item_state.h"
#include "combat/enemy_turn_states.h"
#include "combat/grabbing_item_state.h"
#include "combat/lose.h"
#include "combat/new_round_state.h"
#include "combat/player_end_turn_state.h"
#include "combat/player_start_turn.h"
#include "combat/show_intent_state.h"
#include "combat/spawn_wave_state.h"
#include "run/mode/ports/state_sets.h"

namespace Game::Combat {
namespace {

template <class State>
StateFactory Make() {
    // Captures nothing, so it can be called repeatedly and gives a new state each time. State must
    // be constructible from root, data and world.
    return [](const StateContext& context) {
        return std::make_shared<State>(context.root, context.data, context.world);
    };
}

}  // namespace

void InstallCombatStates() {
    // Starts from the installed set, so a slot not assigned below keeps its factory.
    BattleStateSet set = BattleStateSet::Installed();
    set.combatState = Make<CombatState>();
    set.newRound = Make<NewRoundState>();
    set.showIntent = Make<ShowIntentState>();
    set.playerStartTurn = Make<Players::StartTurn>();
    set.droppingItem = Make<DroppingItemState>();
    set.grabbingItem = Make<GrabbingItemState>();
    set.playerEndTurn = Make<Players::EndTurnState>();
    set.enemyStartTurn = Make<Enemies::StartTurnState>();
    set.acting = Make<Enemies::ActingState>();
    set.enemyEndTurn = Make<Enemies::EndTurnState>();
    set.spawnWave = Make<SpawnWaveState>();
    set.prepareCombat = Make<PrepareCombatState>();
    set.lose = Make<Lose>();
    BattleStateSet::Install(std::move(set));
}

}  // namespace Game::Combat

/*
 * Raises the ending-turn event for the player in a scope step of its own, waits for that step to
 * finish and then asks for the enemies' turn.
 */
#include "combat/player_end_turn_state.h"

#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "run/combat_model/triggers.h"

namespace Game::Combat::Players {

EndTurnState::EndTurnState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
    : BattleState(root, data, world, "Players.EndTurnState") {}

platform::Task<> EndTurnState::EnteringAsync(Quendar::Core::IContext* context,
                                             platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    co_await ScopeStepAsync(_data, _combatWorld, "trigger-end-turn-passive",
                            EventContext(EventType::EndingTurn, _data.player, nullptr), {}, token);
    // Comes after the awaited step, so the enemies' turn is not asked for while the passives are
    // still acting.
    SendDetached(*this, Triggers::Combats::Enemy::StartTurn, token);
}

}  // namespace Game::Combat::Players

/*
 * Opens each round: it advances the battle's counters, adds the debuffs that make long fights
 * harder, plays the collected clips and asks for the enemies' intents. The work is split over two
 * hooks: EnteringAsync makes the round's changes inside one trigger scope and OnEnteredAsync
 * decides whether the battle goes on. A battle already holding a Lose result skips the round, and
 * leaving_ carries that decision from the first hook to the second.
 */
#include "combat/new_round_state.h"

#include <memory>

#include "combat/combat_operations.h"
#include "combat/combat_steps.h"
#include "combat_world/board.h"
#include "combat_world/combat_world.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/passive_config.h"
#include "platform/scene/game_object.h"
#include "run/combat_model/triggers.h"
#include "run/find_target.h"
#include "run/operations/passive_operations.h"

namespace Game::Combat {
namespace {

using Gameplay::Operations::PassiveOperations;

bool IsLost(const BaseGameplayModeData& data) {
    return data.combatData && data.combatData->battleResult &&
           data.combatData->battleResult->outcome == BattleResultOutcome::Lose;
}

}  // namespace

NewRoundState::NewRoundState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data,
                             ICombatWorld& world)
    : BattleState(root, data, world, "NewRoundState") {}

const AddingPassiveRequest& NewRoundState::SuddenDeathPassiveRequest() {
    // Built once per loaded debuff table: the request holds the table's record.
    static std::weak_ptr<const Config::PassiveConfig> builtFor;
    // The flag matters when no table is loaded: the empty weak pointer locks to null and equals
    // the null table, so without it the default-constructed request would be returned.
    static bool built = false;
    static AddingPassiveRequest request;
    const auto set = Config::Loader::Current();
    const auto table = set ? set->Passive.DebuffConfig : nullptr;
    if (!built || builtFor.lock() != table) {
        request = AddingPassiveRequest(PassiveType::Debuff, 304, 1, "");
        builtFor = table;
        built = true;
    }
    return request;
}

// The division drops the remainder, so the stacks grow on every second round: counters 5 and 6
// give 1, 7 and 8 give 2, and 12 gives 1 + 7 / 2 = 4.
int32_t NewRoundState::VulnerableStacks(int32_t counter) {
    if (counter < VULNERABLE_ROUND_COUNT) return 0;
    return VULNERABLE_BASE_STACK +
           (counter - VULNERABLE_ROUND_COUNT) / VULNERABLE_ADDED_PER_ROUND * VULNERABLE_ADDED_STACK;
}

platform::Task<> NewRoundState::EnteringAsync(Quendar::Core::IContext* context,
                                              platform::CancellationToken token) {
    // Cleared first, so a flag left from an earlier entry cannot stop this round's next step.
    leaving_ = false;
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    if (IsLost(_data)) {
        leaving_ = true;
        co_await SendTriggerAsync(Triggers::Combats::Lose, token);
        co_return;
    }
    auto& battle = *_data.combatData;
    auto& scope = *_data.triggerScope;
    const EventContext round(EventType::None, _data.player, _data.player);
    scope.New("update-new-round", round);
    battle.UpdateNewRound();
    _combatWorld.UpdateCombatView({&_data});

    // Read after UpdateNewRound, so the thresholds apply to the round now starting.
    const int32_t counter = battle.playerTurnCount;
    if (const int32_t stacks = VulnerableStacks(counter); stacks > 0) {
        const AddingPassiveRequest request(PassiveType::Debuff, VULNERABLE_CONFIG_ID, stacks, "");
        for (const auto& target :
             FindTarget::FindAliveTarget(_data, EntityType::Player, -1, TargetType::All)) {
            // Each target gets its own copy, since round must keep naming the player for the
            // sudden-death debuff below.
            EventContext targeted = round;
            targeted.Target = target;
            PassiveOperations::Add(_data, request, targeted);
        }
    }
    // Equality, not a minimum: the debuff is added at counter 12 alone, on top of that round's 4
    // vulnerable stacks.
    if (counter == SUDDEN_DEATH_ROUND_COUNT)
        PassiveOperations::Add(_data, SuddenDeathPassiveRequest(), round);
    scope.current().AppendAnimationClip(
        _data.animationClipFactory().CreateSetupPlayerInformation(_data.player));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    // The view is shown and the board switched on before the clips gathered above play.
    co_await _combatWorld.ShowCombatView({&_data}, token);
    if (IBoard* board = _combatWorld.EnemyBoard()) board->gameObject().SetActive(true);
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
}

platform::Task<> NewRoundState::OnEnteredAsync(Quendar::Core::IContext* context,
                                               platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::OnEnteredAsync(context, token);
    // A battle being left (a Lose result) gets no next step.
    if (leaving_ || IsLost(_data)) co_return;
    // The last wave may have died where no battle-end check runs: with nobody left on the board
    // the check decides, and a finished battle gets nothing more.
    if (FindTarget::FindAliveTarget(_data, EntityType::Enemy, -1, TargetType::AllAllies).empty()) {
        const bool over = co_await CombatOperations::CombatOverAsync(*this, _data, token);
        if (over) co_return;
    }
    SendDetached(*this, Triggers::Combats::Enemy::ShowIntent, token);
}

}  // namespace Game::Combat

/*
 * Runs the enemies' side of a combat round as three states that hand over by trigger: start of
 * turn, acting, end of turn. They share the battle data and its trigger scope stack: work is
 * gathered in named scopes there, and its playback is awaited before the next trigger goes out.
 * The start of turn looks up the living enemies again for each step, whereas the acting state
 * takes its list once and checks for death as it goes. Once the battle is over, the acting state
 * returns without sending its own trigger.
 */
#include "combat/enemy_turn_states.h"

#include <algorithm>
#include <string>

#include "combat/combat_operations.h"
#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "core/class_name.h"
#include "core/logging/log_manager.h"
#include "run/combat_model/triggers.h"
#include "run/find_target.h"
#include "run/operations/passive_operations.h"
#include "run/operations/stat_operations.h"
#include "run/operations/tag_operations.h"

namespace Game::Combat::Enemies {
namespace {

using Gameplay::Operations::PassiveOperations;
using Gameplay::Operations::StatOperations;
using Gameplay::Operations::TagOperations;

// The lookup is made from the enemies' side, so AllAllies here means the enemies themselves, not
// the player.
FindTarget::Targets LivingEnemies(const BaseGameplayModeData& data) {
    return FindTarget::FindAliveTarget(data, EntityType::Enemy, -1, TargetType::AllAllies);
}

}  // namespace

StartTurnState::StartTurnState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data,
                               ICombatWorld& world)
    : BattleState(root, data, world, "Enemies.StartTurnState") {}

platform::Task<> StartTurnState::EnteringAsync(Quendar::Core::IContext* context,
                                               platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    auto& scope = *_data.triggerScope;
    scope.New("recruit-phase", EventContext::Empty);
    scope.current().AppendAnimationClip(
        _data.animationClipFactory().CreateSetupRecruitPhase(EntityType::Enemy));
    // Closed before the playback, so what plays below is the scope that is current again after the
    // drop.
    scope.DropCurrentScope();
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);

    // Each step asks for the living enemies afresh: one killed by a passive does no more.
    scope.New("trigger-buff", EventContext::Empty);
    for (const auto& enemy : LivingEnemies(_data))
        scope.current().data.AddPassiveTrigger(EventContext(EventType::StartingTurn, enemy, nullptr));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    scope.New("recalculate-enemies-stack", EventContext::Empty);
    for (const auto& enemy : LivingEnemies(_data)) {
        // Block is cleared by adding its negative: with 6 block the change is -6 and leaves 0.
        const float block = enemy->StatManager().GetStatValue(StatType::Block);
        StatOperations::Update(_data, StatType::Block, -block,
                               EventContext(EventType::ChangingStat, enemy, enemy), true);
    }
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    scope.New("recalculate-enemies-tag", EventContext::Empty);
    // The player's turn count decides which tags have run out, so it must already be up to date
    // when this state is entered.
    for (const auto& enemy : LivingEnemies(_data))
        TagOperations::UpdateEndTurnTag(_data, enemy, _data.combatData->playerTurnCount,
                                        EventContext(EventType::StartingTurn, nullptr, nullptr));
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();

    // Nothing is awaited between the passives and this line, so the clips of all three steps play
    // together.
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
    SendDetached(*this, Triggers::Combats::Enemy::Acting, token);
}

ActingState::ActingState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
    : BattleState(root, data, world, "ActingState") {}

platform::Task<> ActingState::EnteringAsync(Quendar::Core::IContext* context,
                                            platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    auto enemies = LivingEnemies(_data);
    // Stable, so enemies with an equal index keep the order the lookup gave them.
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const auto& a, const auto& b) { return a->index < b->index; });
    auto& scope = *_data.triggerScope;
    auto& clips = _data.animationClipFactory();
    for (const auto& entity : enemies) {
        EventContext enemyContext(EventType::EnemyIntentTriggering, entity, nullptr);
        scope.New("enemy-attack", enemyContext);
        // An enemy that joined after the intents were shown has no current step: it performs
        // nothing this round.
        const auto enemy = std::dynamic_pointer_cast<EnemyEntity>(entity);
        // The list is a copy, so an intent that alters the manager's own list while it runs does
        // not disturb this loop.
        const auto intents = enemy ? enemy->intentManager.GetCurrentIntents() : std::vector<IntentState>{};
        for (size_t i = 0; i < intents.size(); ++i) {
            // The enemies were gathered before anyone acted, so this one may have died since, even
            // from its own previous intent. Its stop clip below is still appended.
            if (entity->IsDead()) continue;
            // Checked per intent, so stacks are paid off five at a time: with two intents, 5
            // stacks cost the first only, 10 cost both, and 7 cost the first and leave 2.
            if (entity->PassiveManager().GetPassiveStack(WET_DEBUFF_CONFIG_ID) >= WET_DEBUFF_STACK) {
                // A copy, so the Target set for the removal does not reach the later intents,
                // which share enemyContext.
                EventContext wet = enemyContext;
                wet.Target = entity;
                PassiveOperations::Remove(_data, PassiveType::Debuff, WET_DEBUFF_CONFIG_ID, WET_DEBUFF_STACK,
                                          wet);
                continue;
            }
            // The index is the place in the full list; after a first intent lost to the debuff,
            // the second is still passed 1.
            PerformIntent(_data, entity, intents[i], static_cast<int32_t>(i), enemyContext, 1.0f);
        }
        scope.current().AppendAnimationClip(clips.CreateEnemyStopPlayIntent(entity));
        BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
        scope.DropCurrentScope();
        co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
        const bool over = co_await CombatOperations::CombatOverAsync(*this, _data, token);
        // Leaves the remaining enemies without an action and sends no EndTurn.
        if (over) co_return;
    }
    SendDetached(*this, Triggers::Combats::Enemy::EndTurn, token);
}

EndTurnState::EndTurnState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
    : BattleState(root, data, world, "Enemies.EndTurnState") {}

platform::Task<> EndTurnState::EnteringAsync(Quendar::Core::IContext* context,
                                             platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    co_await ScopeStepAsync(
        _data, _combatWorld, "trigger-end-turn-passive", EventContext::Empty,
        [&] {
            // Looked up when the step runs the callback. Capturing by reference holds because this
            // coroutine awaits the step, which keeps its frame alive.
            for (const auto& enemy : LivingEnemies(_data))
                _data.triggerScope->current().data.AddPassiveTrigger(
                    EventContext(EventType::EndingTurn, enemy, nullptr));
        },
        token);
    SendDetached(*this, Triggers::Combats::NewRound, token);
}

}  // namespace Game::Combat::Enemies

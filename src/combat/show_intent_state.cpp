/*
 * Works out the enemies' intents, plays the resulting clips together with the enemy UI and then
 * asks for the player's item drop. The operation is built from the formation's entities, its
 * calculation is awaited, and only then are its clips put into the scope.
 */
#include "combat/show_intent_state.h"

#include <vector>

#include "combat/combat_steps.h"
#include "combat_world/combat_world.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/triggers.h"
#include "run/operations/calculating_enemies_intent_operation.h"

namespace Game::Combat {

ShowIntentState::ShowIntentState(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data,
                                 ICombatWorld& world)
    : BattleState(root, data, world, "ShowIntentState") {}

platform::Task<> ShowIntentState::EnteringAsync(Quendar::Core::IContext* context,
                                                platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    auto& scope = *_data.triggerScope;
    const EventContext intents = EventContext::Empty;
    scope.New("calculating-enemy-intents", intents);
    // The intents are worked out on a worker; the operation resumes here on the main thread.
    const Gameplay::Operations::CalculatingEnemiesIntentOperation operation(
        _data.combatData->enemyFormation.entities);
    std::vector<AnimationClipPtr> clips = co_await operation.ExecuteAsync(intents, token);
    scope.current().AddAnimationClip(std::move(clips));
    scope.current().AppendAnimationClip(
        _data.animationClipFactory().CreateShowUIOnEnemy(Clips::ShowEnemyUIType::All));
    // Dropping the scope before playing leaves its clips to the enclosing scope, which the next
    // line plays.
    scope.DropCurrentScope();
    co_await PlayCurrentScopeAsync(_data, _combatWorld, token);
    // One more frame passes after the clips before the drop is triggered.
    co_await platform::Scheduler::Main().NextFrame(token);
    SendDetached(*this, Triggers::Combats::Player::DroppingItem, token);
}

}  // namespace Game::Combat

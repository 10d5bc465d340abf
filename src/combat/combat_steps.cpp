/*
 * Holds the steps that the battle's states share. A step opens a trigger scope, does its work,
 * resolves the triggers and drops the scope; the clips are then played from the scope that is
 * current afterwards, and the stack is reset. ScopeStepAsync does all of this, while PerformIntent
 * stops before playback and leaves that to its caller. The remaining helpers send a trigger
 * without waiting and obtain the concrete combat world.
 */
#include "combat/combat_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "combat_world/combat_world.h"
#include "core/class_name.h"
#include "core/logging/log_manager.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"

namespace Game::Combat {
platform::Task<> ScopeStepAsync(BaseGameplayModeData& data, ICombatWorld& world, std::string_view name,
                                const EventContext& context, const std::function<void()>& body,
                                platform::CancellationToken token) {
    auto& scope = *data.triggerScope;
    scope.New(name, context);
    // The body is optional; without one the step still resolves the scope's own context.
    if (body) body();
    BaseGameplayModeData::TriggerAllActionInScope(scope, data);
    scope.DropCurrentScope();
    co_await PlayCurrentScopeAsync(data, world, std::move(token));
}

platform::Task<> PlayCurrentScopeAsync(BaseGameplayModeData& data, ICombatWorld& world,
                                       platform::CancellationToken token) {
    std::vector<AnimationClipPtr> clips = data.triggerScope->current().animationClips;
    co_await world.PlayClipsAsync(std::move(clips), std::move(token));
    data.triggerScope->Reset();
}

// A missing intent is allowed: it is logged as "null", and the enemy still gets its play-intent
// clip.
void PerformIntent(BaseGameplayModeData& data, const std::shared_ptr<Entity>& enemy,
                   const IntentState& intent, int32_t index, EventContext& context, float interval) {
    auto& scope = *data.triggerScope;
    auto& clips = data.animationClipFactory();
    scope.New("perform-intent", context);
    // typeid of a named object: of a call's result, clang counts the call as evaluated.
    std::string behaviour("null");
    if (intent.Intent) {
        const auto& logic = *intent.Intent;
        behaviour = Quendar::Core::ShortClassName(typeid(logic));
    }
    Quendar::Core::LogManager::Logger().Log(Quendar::Core::LogLevel::Information,
                                            "Enemy " + enemy->configId.ToString() + " at index " +
                                                std::to_string(enemy->index) + " acting with intent " +
                                                behaviour);
    // Appended before Execute so that it comes ahead of the clips the intent adds; the optional
    // pause follows them.
    scope.current().AppendAnimationClip(clips.CreateEnemyPlayIntent(enemy, index));
    if (intent.Intent) intent.Intent->Execute(data, context);
    if (interval > 0) scope.current().AppendAnimationClip(clips.CreateIntervalClip(interval));
    BaseGameplayModeData::TriggerAllActionInScope(scope, data);
    scope.DropCurrentScope();
}

// Returns without waiting and ignores cancellation. The machine must outlive the send, since
// nobody holds its task.
void SendDetached(Quendar::Core::AsyncHierarchyStateMachine& machine, int32_t trigger,
                  platform::CancellationToken token) {
    platform::IgnoreCancellation(machine.SendTriggerAsync(trigger, std::move(token))).Forget();
}

CombatWorld& RequireCombatWorld(ICombatWorld& world, std::string_view stateName) {
    // The pointer form of the cast gives null on a mismatch, so the exception can name the state
    // that needed the world.
    auto* combatWorld = dynamic_cast<CombatWorld*>(&world);
    if (!combatWorld)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(stateName) + " needs the combat scene's CombatWorld");
    return *combatWorld;
}

}  // namespace Game::Combat

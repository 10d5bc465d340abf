#include "combat/combat_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "combat_world/combat_world.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"

namespace Game::Combat {
platform::Task<> ScopeStepAsync(BaseGameplayModeData& data, ICombatWorld& world, std::string_view name,
                                const EventContext& context, const std::function<void()>& body,
                                platform::CancellationToken token) {
    auto& scope = *data.triggerScope;
    scope.New(name, context);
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

void SendDetached(Quendar::Core::AsyncHierarchyStateMachine& machine, int32_t trigger,
                  platform::CancellationToken token) {
    platform::IgnoreCancellation(machine.SendTriggerAsync(trigger, std::move(token))).Forget();
}

CombatWorld& RequireCombatWorld(ICombatWorld& world, std::string_view stateName) {
    auto* combatWorld = dynamic_cast<CombatWorld*>(&world);
    if (!combatWorld)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(stateName) + " needs the combat scene's CombatWorld");
    return *combatWorld;
}

}  // namespace Game::Combat

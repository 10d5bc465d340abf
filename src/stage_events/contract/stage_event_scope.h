#pragma once

#include <functional>
#include <string>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/event_context.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Gameplay::StageEvents {

// A stage event's effects inside a named scope ("stage-event", "leave-stage-event", ...): opened
// with the hero as source and target, the body changes the run, the scope is resolved so passives
// react, dropped, its clips played, and the scope stack reset.
struct StageEventScope {
    static platform::Task<> RunAsync(BaseGameplayModeData& run, ICombatWorld& world, std::string name,
                                     EventType eventType, std::function<void(EventContext&)> body,
                                     platform::CancellationToken token = {});
};

}  // namespace Game::Gameplay::StageEvents

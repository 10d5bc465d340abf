#pragma once

#include "config/types/stage_event_type.h"
#include "config/values/stage_event_data.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Factories {

// How the fixed-event factory asks an event's logic for a fresh record: the stage-event logic
// registered under the type's name makes it, drawing what it draws from the run's streams.
// The day loop installs one over its registry of stage events; until then no type has a logic.
class IStageEventDataCreator {
public:
    virtual ~IStageEventDataCreator() = default;
    // False when no logic is registered for the type.
    virtual bool TryCreateData(StageEventType type, BaseGameplayModeData& data,
                               Gameplay::StageEvents::Data& created) = 0;
};

}  // namespace Game::Factories

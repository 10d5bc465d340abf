#pragma once

#include "config/types/stage_event_type.h"
#include "run/stage_event_data.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Factories {

// How the fixed-event factory asks an event's logic for a fresh record: the stage-event logic
// registered under the type's name makes it, drawing what it draws from the run's streams.
// The game's is BindedStageEventDataCreator; tests give stand-ins.
class IStageEventDataCreator {
public:
    virtual ~IStageEventDataCreator() = default;
    // False when no logic is registered for the type.
    virtual bool TryCreateData(StageEventType type, BaseGameplayModeData& data,
                               Gameplay::StageEvents::Data& created) = 0;
};

// Over the stage-event registry (IStageEvent by the type's name). Until the day-loop events are
// registered no type has a logic, so fixed events stay inert.
class BindedStageEventDataCreator final : public IStageEventDataCreator {
public:
    bool TryCreateData(StageEventType type, BaseGameplayModeData& data,
                       Gameplay::StageEvents::Data& created) override;
};

}  // namespace Game::Factories

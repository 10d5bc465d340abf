#pragma once

#include <cstdint>

namespace Quendar::StageEventSystems::Core {

// What the day loop asks of the run about its progress. The run mode answers it.
class IStageController {
public:
    virtual ~IStageController() = default;
    // The stage of the day under way or last finished; a new run starts at -1.
    virtual int32_t CurrentStage() const = 0;
    // True once the current stage has passed the goal stage (equal is not enough).
    virtual bool IsReachedGoalStage() const = 0;
};

}  // namespace Quendar::StageEventSystems::Core

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Quendar::StageEventSystems::Core {

// The persisted state of a run's day loop, over the game's event type and event record. The
// two lists are made empty once and never replaced: the selection states write into them.
template <class TEventType, class TStageEventData>
class StageEventStateData {
public:
    using EventData = TStageEventData;
    using EventList = std::vector<std::shared_ptr<TStageEventData>>;

    int32_t Version = 0;
    // Offered for the coming day and not yet executed.
    EventList selectingStageEvents;
    // Every event chosen this run, in the order of choice; never shortened.
    EventList selectedStageEvents;
    // The first stage at which each weight system's pool stops being valid.
    int32_t stageToChangeWeightStageEventGroup = 0;
    int32_t stageToChangeWeightStageEventFortune = 0;
    int32_t stageToChangeWeightStageEventType = 0;
    int32_t goalStage = 0;
    // The event being executed; null between the end of one day and the choice of the next.
    std::shared_ptr<TStageEventData> currentStageEventData;

    StageEventStateData() = default;
    StageEventStateData(int32_t groupMark, int32_t fortuneMark, int32_t typeMark, int32_t goal,
                        std::shared_ptr<TStageEventData> current)
        : stageToChangeWeightStageEventGroup(groupMark),
          stageToChangeWeightStageEventFortune(fortuneMark),
          stageToChangeWeightStageEventType(typeMark),
          goalStage(goal),
          currentStageEventData(std::move(current)) {}
    virtual ~StageEventStateData() = default;

    virtual void SetDefaultValue() = 0;
};

}  // namespace Quendar::StageEventSystems::Core

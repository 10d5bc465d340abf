#pragma once

#include <cstdint>
#include <vector>

namespace Quendar::StageEventSystems::Core {

// The events forced on a stage, asked before the weighted selection; empty when it has none.
template <class TEventType, class TStageEventData>
class IStageEventFactory {
public:
    virtual ~IStageEventFactory() = default;
    virtual std::vector<TStageEventData> GetStageEvents(int32_t currentStage, int32_t goalStage) = 0;
};

}  // namespace Quendar::StageEventSystems::Core

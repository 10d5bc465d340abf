#pragma once

#include <cstdint>
#include <functional>

#include "stage_events/library/stage_unstable_weight_system.h"

namespace Quendar::StageEventSystems::MonoRoute::WeightSystems::EventTypes {

// The last draw of a day: the event type among those that fit the group and fortune drawn.
template <class T>
class EventTypeUnstableWeightSystem : public StageUnstableWeightSystem<T> {
public:
    using Base = StageUnstableWeightSystem<T>;

    // Excluded types neither count nor win; with none left the pool's last type is returned.
    T GetRandomFromList(const std::function<bool(const T&)>& isExcluded) {
        return this->DrawFiltered(isExcluded);
    }
    std::string_view Key() const override { return "EventType"; }

protected:
    EventTypeUnstableWeightSystem(typename Base::PoolProvider& poolProvider, int32_t nextStage,
                                  platform::RandomStream& random)
        : Base(poolProvider, nextStage, random, true) {}
};

}  // namespace Quendar::StageEventSystems::MonoRoute::WeightSystems::EventTypes

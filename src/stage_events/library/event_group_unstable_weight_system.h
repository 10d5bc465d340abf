#pragma once

#include <cstdint>

#include "config/types/stage_event_type.h"
#include "stage_events/library/stage_unstable_weight_system.h"

namespace Quendar::StageEventSystems::MonoRoute::WeightSystems {

// The first draw of a day: the event group. It makes its picker only at its first set-up, so a
// resumed run keeps the group weights it stored.
class EventGroupUnstableWeightSystem : public StageUnstableWeightSystem<Game::EventGroup> {
public:
    Game::EventGroup GetRandomFromList() { return DrawUnfiltered(); }
    std::string_view Key() const override { return "EventGroup"; }

protected:
    EventGroupUnstableWeightSystem(PoolProvider& poolProvider, int32_t nextStage,
                                   platform::RandomStream& random)
        : StageUnstableWeightSystem(poolProvider, nextStage, random, false) {}
};

}  // namespace Quendar::StageEventSystems::MonoRoute::WeightSystems

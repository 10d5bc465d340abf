#pragma once

#include <cstdint>

#include "config/types/stage_event_type.h"
#include "stage_events/library/stage_unstable_weight_system.h"

namespace Quendar::StageEventSystems::MonoRoute::WeightSystems {

// The fortune type, drawn only for the fortune group. Its picker exists from construction, so
// every set-up clears what it stored; choosing None moves no weight.
class FortuneUnstableWeightSystem : public StageUnstableWeightSystem<Game::FortuneType> {
public:
    Game::FortuneType GetRandomFromList() { return DrawUnfiltered(); }
    std::string_view Key() const override { return "FortuneType"; }

protected:
    FortuneUnstableWeightSystem(PoolProvider& poolProvider, int32_t nextStage, platform::RandomStream& random)
        : StageUnstableWeightSystem(poolProvider, nextStage, random, true) {}
    bool IgnoresOnChange(const Game::FortuneType& key) const override {
        return key == Game::FortuneType::None;
    }
};

}  // namespace Quendar::StageEventSystems::MonoRoute::WeightSystems

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run/stage_event_data.h"

namespace Game {

// What the next-day preview of a run shows.
struct StageEventUtils {
    // The type names of the three preview slots: far from the goal, the last chosen event and the
    // chapter's fixed events of the next two stages; near it, the chosen events of the last three
    // stages, each replaced by a fixed event of its stage. Fills and returns one shared buffer,
    // which the next call overwrites.
    static const std::array<std::string, 3>& GetNextEvents(
        const std::vector<std::shared_ptr<Gameplay::StageEvents::Data>>& selectedStageEvents,
        int32_t currentStage, int32_t goalStage, int32_t chapterId);

private:
    inline static std::array<std::string, 3> _eventsTemp;
};

}  // namespace Game

#pragma once

#include "run/stage_event.h"

namespace Game::Gameplay::StageEvents {

// The chance rule of the chance-based events: a good outcome with 0.5 plus what the run adds for
// the event's type. The rate is not clamped, so 0.6 added makes every draw good.
struct ChanceBaseStageEventOperations {
    static float GetRate(const IStageEvent& stageEvent, const BaseGameplayModeData& runData);
    // Always draws exactly one float of the run's EventContent stream.
    static bool IsPositiveOutcome(const IStageEvent& stageEvent, BaseGameplayModeData& runData);
};

}  // namespace Game::Gameplay::StageEvents

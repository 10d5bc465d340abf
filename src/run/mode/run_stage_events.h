#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "config/types/dialogue_state.h"
#include "config/values/stage_event_data.h"
#include "run/base_gameplay_mode.h"

namespace Game {

// The day loop's part of a run that the mode reads: the goal stage, the events offered and
// chosen, and the run's dialogue history. The run record does not carry the day loop's record
// yet, so the mode keeps it here, one per run record, until it does; this is the one place that
// changes then.
struct RunStageEvents {
    int32_t goalStage = 0;
    std::vector<Gameplay::StageEvents::Data> selectingStageEvents;
    std::vector<Gameplay::StageEvents::Data> selectedStageEvents;
    std::vector<Gameplay::StageEvents::DialogueState> dialogueStates;

    // The record of `data`, made empty on first use.
    static RunStageEvents& Of(const BaseGameplayModeData& data);
    // Drops the record of `data` (a run record going away).
    static void Forget(const BaseGameplayModeData& data);
    static void ResetForTesting();
};

}  // namespace Game

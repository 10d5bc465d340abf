#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/stage_events/dialogue_state.h"

namespace Game {

// Where a stage event shows its dialogue. The game's presenter records each step in the current
// event's dialogue history first; the task completes when the view has taken the step, not when
// the player chooses.
class IStageEventPresenter {
public:
    virtual ~IStageEventPresenter() = default;
    virtual platform::Task<> ShowDialogueAsync(const Gameplay::StageEvents::DialogueState& dialogueState,
                                               platform::CancellationToken cancellationToken) = 0;
};

}  // namespace Game

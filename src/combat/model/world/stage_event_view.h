#pragma once

#include <vector>

#include "config/types/dialogue_state.h"
#include "platform/tasks/cancellation.h"

namespace Game {

// The day loop's view in the combat scene, as the run's states reach it.
class IStageEventView {
public:
    virtual ~IStageEventView() = default;
    // Fills the dialogue log with a saved history at once, a day header before each new stage.
    virtual void InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>& dialogueStates,
                                platform::CancellationToken token = {}) = 0;
};

}  // namespace Game

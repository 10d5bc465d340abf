#pragma once

#include <vector>

#include "platform/tasks/cancellation.h"
#include "run/combat_model/world/stage_event_view_lifecycle.h"
#include "run/entities/stage_events/dialogue_state.h"

namespace Game {

// The day loop's view in the combat scene, as the run's states reach it: its lifecycle and the
// dialogue log.
class IStageEventView : public IStageEventViewLifecycle {
public:
    // Fills the dialogue log with a saved history at once, a day header before each new stage.
    virtual void InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>& dialogueStates,
                                platform::CancellationToken token = {}) = 0;
    // Enables or disables the choice buttons of the shown step.
    virtual void SetInteractableChoice(bool interactable) = 0;
    // Releases the buttons a step holds back with its ChoiceWithBlock tag.
    virtual void UnblockChoice() = 0;
    // Plays the chest's break animation on the illustration.
    virtual void BreakAnimationChest() = 0;
    // Shows (true) or removes (false) the hint pointers over the shown choices.
    virtual void ToggleCursor(bool active) = 0;
};

}  // namespace Game

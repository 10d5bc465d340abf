#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/combat_model/world/stage_event_view.h"

namespace Game {

// A stage-event view that shows nothing: it keeps the name of each lifecycle call, in order, and
// completes at once. Library code, for the tests of the states that drive the screen.
class RecordingStageEventView : public IStageEventView {
public:
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(const StageEventViewState& state, platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void Dispose() override;
    // Kept apart from the lifecycle calls: the dialogue histories inserted, in order.
    void InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>& dialogueStates,
                        platform::CancellationToken token = {}) override {
        (void)token;
        insertedDialogues.push_back(dialogueStates);
    }
    std::vector<std::vector<Gameplay::StageEvents::DialogueState>> insertedDialogues;
    // Kept as calls too ("SetInteractableChoice(true)", "UnblockChoice", "BreakAnimationChest"), and
    // the switch as it stands.
    void SetInteractableChoice(bool interactable) override {
        choicesInteractable = interactable;
        calls_.push_back(interactable ? "SetInteractableChoice(true)" : "SetInteractableChoice(false)");
    }
    void UnblockChoice() override {
        ++unblockCalls;
        calls_.push_back("UnblockChoice");
    }
    void BreakAnimationChest() override { calls_.push_back("BreakAnimationChest"); }
    void ToggleCursor(bool active) override {
        calls_.push_back(active ? "ToggleCursor(true)" : "ToggleCursor(false)");
    }
    bool choicesInteractable = true;
    int32_t unblockCalls = 0;

    const std::vector<std::string>& Calls() const noexcept { return calls_; }
    // The dialogue steps handed to SetupAsync, in order.
    const std::vector<Gameplay::StageEvents::DialogueState>& SetupStates() const noexcept { return states_; }
    void Clear();

private:
    std::vector<std::string> calls_;
    std::vector<Gameplay::StageEvents::DialogueState> states_;
};

}  // namespace Game

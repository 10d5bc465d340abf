/*
 * Lets stage-event code run through its screen calls with nothing drawn, leaving the sequence in a
 * call log that can be shared with other recorders. The log does not carry the dialogue or view
 * state passed in, only which calls were made and the on/off flags.
 */
#pragma once

#include <memory>

#include "combat_world/headless/call_log.h"
#include "combat_world/stage_event_screen.h"

namespace Game::Headless {

// A stage-event screen that shows nothing and records its calls as "StageEventView.<call>".
// Hiding deactivates its scene object, as the real screen does.
class RecordingStageEventScreen : public IStageEventScreen {
public:
    // Without an argument the screen gets a log of its own. A log passed in must not be null, as
    // the methods dereference it unchecked.
    explicit RecordingStageEventScreen(CallLogPtr log = std::make_shared<CallLog>()) : log_(std::move(log)) {}

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(const StageEventViewState& state, platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;
    void Dispose() override { log_->Add("StageEventView.Dispose"); }
    // The dialogue entries and the token are dropped, so two calls with different text leave
    // identical lines.
    void InsertDialogue(const std::vector<Gameplay::StageEvents::DialogueState>&,
                        platform::CancellationToken = {}) override {
        log_->Add("StageEventView.InsertDialogue");
    }
    void SetInteractableChoice(bool interactable) override {
        log_->Add(interactable ? "StageEventView.SetInteractableChoice(true)"
                               : "StageEventView.SetInteractableChoice(false)");
    }
    void UnblockChoice() override { log_->Add("StageEventView.UnblockChoice"); }
    void BreakAnimationChest() override { log_->Add("StageEventView.BreakAnimationChest"); }
    void ToggleCursor(bool active) override {
        log_->Add(active ? "StageEventView.ToggleCursor(true)" : "StageEventView.ToggleCursor(false)");
    }

    // Returned by InitializeAsync and successful by default. Replace it before that call to make
    // the screen fail to start.
    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    CallLog& Log() const noexcept { return *log_; }

private:
    CallLogPtr log_;
};

}  // namespace Game::Headless

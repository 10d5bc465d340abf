/*
 * Logs each lifecycle call by name and completes without drawing, so a test can check the order in
 * which a state sets up, shows, hides and disposes the screen.
 */
#include "run/combat_model/world/recording_stage_event_view.h"

namespace Game {

platform::Task<Quendar::Core::Result<>> RecordingStageEventView::InitializeAsync(
    platform::CancellationToken) {
    calls_.push_back("InitializeAsync");
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> RecordingStageEventView::SetupAsync(const StageEventViewState& state,
                                                     platform::CancellationToken) {
    calls_.push_back("SetupAsync");
    // Keeps the dialogue step alone; the state's onClickAlchemist callback is not stored.
    states_.push_back(state.dialogData);
    return platform::CompletedTask();
}

platform::Task<> RecordingStageEventView::ShowAsync(platform::CancellationToken) {
    calls_.push_back("ShowAsync");
    return platform::CompletedTask();
}

platform::Task<> RecordingStageEventView::HideAsync(platform::CancellationToken) {
    calls_.push_back("HideAsync");
    return platform::CompletedTask();
}

void RecordingStageEventView::Dispose() {
    calls_.push_back("Dispose");
}

// Empties the call names and setup steps. The inserted dialogues, unblockCalls and
// choicesInteractable keep their values.
void RecordingStageEventView::Clear() {
    calls_.clear();
    states_.clear();
}

}  // namespace Game

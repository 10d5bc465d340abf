/*
 * Logs the screen's awaited calls and finishes them without waiting, ignoring their tokens and the
 * view state.
 */
#include "combat_world/headless/recording_stage_event_screen.h"

#include "platform/scene/game_object.h"

namespace Game::Headless {

platform::Task<Quendar::Core::Result<>> RecordingStageEventScreen::InitializeAsync(
    platform::CancellationToken) {
    log_->Add("StageEventView.InitializeAsync");
    // The caller chooses success or failure by setting initializeResult beforehand.
    co_return initializeResult;
}

platform::Task<> RecordingStageEventScreen::SetupAsync(const StageEventViewState&,
                                                       platform::CancellationToken) {
    log_->Add("StageEventView.SetupAsync");
    return platform::CompletedTask();
}

platform::Task<> RecordingStageEventScreen::ShowAsync(platform::CancellationToken) {
    log_->Add("StageEventView.ShowAsync");
    return platform::CompletedTask();
}

platform::Task<> RecordingStageEventScreen::HideAsync(platform::CancellationToken) {
    log_->Add("StageEventView.HideAsync");
    // Runs before the task is returned, so the object is already inactive even if the caller has
    // not awaited the task yet.
    gameObject().SetActive(false);
    return platform::CompletedTask();
}

}  // namespace Game::Headless

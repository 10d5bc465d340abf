#include "combat/world/headless/recording_ingame_ui_controller.h"

#include <string>

namespace Game::Headless {

RecordingIngameUIController::RecordingIngameUIController(CallLogPtr log)
    : log_(std::move(log)), player_(*log_), spells_(*log_) {}

platform::Task<Quendar::Core::Result<>> RecordingIngameUIController::InitializeAsync(
    CombatWorld&, platform::CancellationToken) {
    log_->Add("Hud.InitializeAsync");
    co_return initializeResult;
}

void RecordingIngameUIController::ToggleFeatures(Features features) {
    log_->Add("Hud.ToggleFeatures " + std::to_string(static_cast<int>(features)));
}

platform::Task<> RecordingIngameUIController::ActiveNextDayUI(bool active, platform::CancellationToken) {
    log_->Add(active ? "Hud.ActiveNextDayUI on" : "Hud.ActiveNextDayUI off");
    return platform::CompletedTask();
}

}  // namespace Game::Headless

#include "app/window_run_result.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/completion/run_result_operations.h"
#include "meta/progression/campaigns_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "platform/console.h"
#include "platform/random/random_stream.h"
#include "platform/tasks/detached.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/run_result_popup_state.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

namespace {

// As the game opens it: every popup down first.
platform::Task<> OpenAsync(std::shared_ptr<GameSystem::RunResultPopupState> state,
                           platform::CancellationToken token) {
    // The state and token are taken by value because this coroutine runs detached and outlives the
    // call that started it.
    auto& popups = GameSystem::Port<GameSystem::IPopupController>::Get();
    // Has to finish before the result is shown; the other way round, the result would be hidden
    // with the rest.
    co_await popups.HideAllPopupAsync(token);
    // Shown with an empty token, so cancelling the caller's token can affect the hiding but not
    // the result popup itself.
    co_await popups.ShowPopupAsync(GameSystem::PopupIndex::RunResult, std::move(state), {});
}

}  // namespace

// Copies the chapter id and keeps no reference, so the run's data may go away before the run ends.
WindowRunResultOperations::WindowRunResultOperations(const BaseGameplayModeData& run, int32_t classId)
    : chapterId_(run.chapterId), classId_(classId) {}

platform::Task<> WindowRunResultOperations::CompleteCampaignAsync(BattleResult result,
                                                                  platform::CancellationToken token) {
    using Popups = GameSystem::Port<GameSystem::IPopupController>;
    // With no popup controller there is nothing to open: Opened() stays false and the run still
    // gets a completed task.
    if (!Popups::IsInstalled()) return platform::CompletedTask();
    auto state = std::make_shared<GameSystem::RunResultPopupState>();
    state->outcome = result.outcome;
    state->chapterIndex = chapterId_;
    state->stage = result.stage;
    state->maxStage = result.stage;
    try {
        // A fixed draw: the window shows what such a run pays, it grants nothing.
        platform::RandomStream random(1);
        state->resources = RetentionLayer::Campaigns::API::GetRewardsForCampaignCompletion(
            chapterId_, classId_, result, random);
    } catch (const std::exception& e) {
        // The popup opens all the same, with the resources left as the state was created.
        platform::Console::Warning(std::string("The run's rewards are not shown: ") + e.what());
    }
    // Nothing is settled: each snapshot array is the same level twice.
    const GameSystem::LevelInfo unchanged{1, 0, 100, 0, false};
    state->accountLevelInfos =
        std::make_shared<const std::vector<GameSystem::LevelInfo>>(std::vector{unchanged, unchanged});
    state->classLevelInfos =
        std::make_shared<const std::vector<GameSystem::LevelInfo>>(std::vector{unchanged, unchanged});
    // Captures a copy of the shared flag instead of this object, so the popup may call back even
    // after the object is gone.
    state->SetBackToMainMenu([left = left_](platform::CancellationToken) {
        *left = true;
        return platform::CompletedTask();
    });
    // Set when the opening is requested, before the popup is on screen.
    opened_ = true;
    // Nobody awaits the opening, so its failures are logged here or they would be lost.
    platform::LogFailures(OpenAsync(std::move(state), std::move(token))).Forget();
    return platform::CompletedTask();
}

WindowSettlingRunResultOperations::WindowSettlingRunResultOperations()
    : completion_(std::make_shared<RetentionLayer::Campaigns::RunResultOperations>()),
      menu_(std::make_shared<RecordingMainMenu>()),
      loading_(std::make_shared<RecordingLoadingViewController>()) {}

// Back leads to either a load or a menu request, so a call on either recorder counts.
bool WindowSettlingRunResultOperations::LeftByBack() const {
    return !loading_->calls.empty() || !menu_->calls.empty();
}

platform::Task<> WindowSettlingRunResultOperations::CompleteCampaignAsync(BattleResult result,
                                                                          platform::CancellationToken token) {
    // The run played on the new player's stand-ins; its end reads and pays the player's own.
    Api::RunPortAdapters::Install();
    // No main menu in the window run: the back button's request is where it ends.
    MainMenu::Install(menu_);
    // The installed recorders are the ones LeftByBack reads. They go in before the completion
    // starts, so no request from its popups can miss them.
    LoadingViewController::Install(loading_);
    opened_ = true;
    // Returns the completion's own task, so here the caller waits for the settling, unlike in the
    // class above.
    return completion_->CompleteCampaignAsync(result, std::move(token));
}

}  // namespace Game::App

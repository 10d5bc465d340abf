#pragma once

#include <cstdint>
#include <memory>

#include "run/mode/ports/run_result_operations.h"

namespace Game {
struct BaseGameplayModeData;
class RecordingMainMenu;
class RecordingLoadingViewController;
}  // namespace Game

namespace Game::App {

// The run's end in `--run --window` until the campaign's completion settles runs there: it opens
// the run result popup (the outcome, chapter and stage, the stage as the record, what finishing
// pays before boosts, the levels unchanged) and settles nothing on the player's save. Its back
// button ends the window run.
class WindowRunResultOperations final : public IRunResultOperations {
public:
    WindowRunResultOperations(const BaseGameplayModeData& run, int32_t classId);

    platform::Task<> CompleteCampaignAsync(BattleResult result, platform::CancellationToken token) override;

    bool Opened() const noexcept { return opened_; }
    bool LeftByBack() const noexcept { return *left_; }

private:
    int32_t chapterId_ = 0;
    int32_t classId_ = 1;
    bool opened_ = false;
    std::shared_ptr<bool> left_ = std::make_shared<bool>(false);
};

// The run's end in `--run --window --settle`: the meta game, started on the player's save before
// the run, settles it through the campaign completion and the real result and level-up popups
// show. The run's stand-in services give way to the meta game's first; the result's back button
// (the main menu's load or refresh) ends the window run.
class WindowSettlingRunResultOperations final : public IRunResultOperations {
public:
    WindowSettlingRunResultOperations();

    platform::Task<> CompleteCampaignAsync(BattleResult result, platform::CancellationToken token) override;

    bool Opened() const noexcept { return opened_; }
    bool LeftByBack() const;

private:
    bool opened_ = false;
    std::shared_ptr<IRunResultOperations> completion_;
    std::shared_ptr<RecordingMainMenu> menu_;
    std::shared_ptr<RecordingLoadingViewController> loading_;
};

}  // namespace Game::App

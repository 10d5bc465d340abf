#pragma once

#include <cstdint>
#include <memory>

#include "run/mode/ports/run_result_operations.h"

namespace Game {
struct BaseGameplayModeData;
}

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

}  // namespace Game::App

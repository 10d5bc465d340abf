#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "platform/delegate.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"
#include "run/services/ports/experiences_api.h"
#include "run/services/ports/popup_controller.h"

namespace Game {
class PlayerRecordController;
}  // namespace Game

namespace Game::GameSystem {

// The run result popup (PopupIndex::RunResult): how a campaign run ended, its days against the
// chapter's record, its rewards and the level snapshots of the hero class and the account (the
// first before the run, the last after it, one completed level each between). Equal by the
// numbers, the rewards one by one, the same snapshot arrays and controller, and the callback's
// target.
struct RunResultPopupState : IPopupState {
    using BackToMainMenu = std::function<platform::Task<>(platform::CancellationToken)>;
    using LevelInfos = std::shared_ptr<const std::vector<LevelInfo>>;

    BattleResultOutcome outcome = BattleResultOutcome::Win;
    int32_t chapterIndex = 0;
    int32_t stage = 0;
    int32_t maxStage = 0;
    std::vector<Resource> resources;
    LevelInfos classLevelInfos;
    LevelInfos accountLevelInfos;
    // Compared by identity: copies of one state share it.
    std::shared_ptr<const BackToMainMenu> backToMainMenuAsync;
    std::shared_ptr<PlayerRecordController> recordController;

    // Runs the back callback; nothing to run completes at once.
    platform::Task<> BackToMainMenuAsync(platform::CancellationToken token) const;
    void SetBackToMainMenu(BackToMainMenu callback) {
        backToMainMenuAsync = std::make_shared<const BackToMainMenu>(std::move(callback));
    }

    friend bool operator==(const RunResultPopupState& a, const RunResultPopupState& b);
    size_t Hash() const noexcept;
};

}  // namespace Game::GameSystem

template <>
struct std::hash<Game::GameSystem::RunResultPopupState> {
    size_t operator()(const Game::GameSystem::RunResultPopupState& state) const noexcept {
        return state.Hash();
    }
};

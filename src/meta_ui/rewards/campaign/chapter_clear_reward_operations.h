#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "meta_ui/rewards/campaign/chapter_clear_reward_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Frontend::UI::Popup {

// Builds, opens and refreshes the chapter milestone popup over the campaign facade and the chapter
// reward table, and claims one milestone per press.
class ChapterClearRewardOperations {
public:
    ChapterClearRewardOperations() = delete;

    static void ShowChapterRewardPopup();
    // The row around the milestone worked towards: the first one unclaimed (the last when all are),
    // with the one before and the one after, across chapters by the table's row order. False (and
    // logged) when the chapter or its milestones cannot be found.
    static bool TryGetPopupState(bool isMoving, std::shared_ptr<ChapterClearRewardPopup::State>& popupState);
    // (chapter, milestone): claims it and shows the grant; the popup slides on when that closes.
    static void OnClickClaimChapterReward(std::pair<int32_t, int32_t> parameters);
    // The loaded popup refreshed with the moving row.
    static platform::Task<> RefreshPopup(platform::CancellationToken token);
};

}  // namespace Game::Frontend::UI::Popup

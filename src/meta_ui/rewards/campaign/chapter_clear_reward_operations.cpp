/*
 * Turns claim progress and the chapter reward table into the three-card row of the chapter popup,
 * and runs the loop of showing, claiming and moving on. Opening and refreshing both build their
 * state through TryGetPopupState, so when that fails nothing is shown or changed. The state
 * carries the claim callback; a successful claim shows the granted rewards and passes RefreshPopup
 * on as their close callback. Closing the rewards therefore rebuilds the row from the new
 * progress, this time marked as moving. No progress is kept here between calls.
 */
#include "meta_ui/rewards/campaign/chapter_clear_reward_operations.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/meta/chapter_reward_config.h"
#include "meta/progression/campaigns_api.h"
#include "meta/rewards/resource_operations.h"
#include "navigation/popup/base_popup.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Campaigns = RetentionLayer::Campaigns::API;
using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Config::ChapterRewardRecord;
using Config::MilestonePreset;
using CardState = ChapterElement::State;

// A card of the row: a chapter and one of its milestones, or nothing (chapter −1).
struct WindowEntry {
    int32_t chapter = -1;
    // Points into the reward table and owns nothing, so an entry must not outlive the table held
    // by TryGetPopupState.
    const MilestonePreset* milestone = nullptr;
};

CardState ToCard(const WindowEntry& entry) {
    if (entry.chapter < 0 || !entry.milestone) return CardState::Empty;
    return CardState(entry.chapter, entry.milestone->startFromStage, CardState::Type::Normal);
}

// The records before and after `chapterId` in the table's row order (null at either end).
struct Neighbours {
    const ChapterRewardRecord* previous = nullptr;
    const ChapterRewardRecord* next = nullptr;
};

// One pass in row order, so ids need not be consecutive. With rows 0 and 1, asking for 1 gives row
// 0 before and null after; an id that is not in the table gives null on both sides.
Neighbours NeighboursOf(const Config::ChapterRewardConfig& table, int32_t chapterId) {
    Neighbours out;
    const ChapterRewardRecord* last = nullptr;
    bool found = false;
    for (const auto& [key, record] : table.Records()) {
        if (found) {
            out.next = &record;
            break;
        }
        if (key == chapterId) {
            out.previous = last;
            found = true;
        }
        // Updated after the comparison, so that a match still sees the row before it and not
        // itself.
        last = &record;
    }
    return out;
}

const ChapterClearRewardPopup::OnClickClaimCallback& ClaimCallback() {
    // One callback for every state, so states built apart compare equal.
    static const ChapterClearRewardPopup::OnClickClaimCallback callback(
        [](std::pair<int32_t, int32_t> parameters) {
            ChapterClearRewardOperations::OnClickClaimChapterReward(parameters);
        });
    return callback;
}

}  // namespace

bool ChapterClearRewardOperations::TryGetPopupState(
    bool isMoving, std::shared_ptr<ChapterClearRewardPopup::State>& popupState) {
    // Cleared first, so a caller never keeps an old state when this returns false.
    popupState.reset();
    const int32_t chapterId = Campaigns::GetHighestClaimedCampaignMilestone().first;
    RetentionLayer::Campaigns::Chapter* chapter = nullptr;
    if (!Campaigns::TryGetCampaignChapter(chapterId, chapter) || !chapter) {
        platform::Console::Error("Chapter with ID " + std::to_string(chapterId) + " not found.");
        return false;
    }
    const auto table = Config::Loader::Campaigns::RewardConfig();
    const ChapterRewardRecord* record = table ? table->Records().Find(chapterId) : nullptr;
    if (!record || record->milestoneRewards.empty()) {
        platform::Console::Error("Chapter with ID " + std::to_string(chapterId) +
                                 " has no milestones in the chapter reward table.");
        return false;
    }
    // The list is known to hold at least one milestone from here on, which front() and size() - 1
    // below depend on.
    const auto& presets = record->milestoneRewards;
    const auto& claimed = chapter->claimedRewardMilestones;
    const Neighbours around = NeighboursOf(*table, chapterId);
    const bool nextHasMilestones = around.next && !around.next->milestoneRewards.empty();

    std::vector<WindowEntry> window;
    const MilestonePreset* current = nullptr;
    // max_element on an empty list gives end(), which must not be dereferenced, hence the 0.
    const int32_t largest = claimed.empty() ? 0 : *std::max_element(claimed.begin(), claimed.end());
    // A claimed list that lies wholly below the first milestone reads as an empty one, so the
    // middle card is the milestone whose rewards are shown and claimed.
    if (!claimed.empty() && largest >= presets.front().startFromStage) {
        const auto after = std::find_if(presets.begin(), presets.end(),
                                        [&](const MilestonePreset& p) { return p.startFromStage > largest; });
        // The first milestone above the largest claim, or the last one when none is left. The
        // search expects milestones in ascending order. With 10 to 60 in tens and claims up to 50,
        // k is 5, the milestone 60.
        const size_t k =
            after == presets.end() ? presets.size() - 1 : static_cast<size_t>(after - presets.begin());
        current = &presets[k];
        // Takes k and its neighbours, cut off at the ends of the chapter. For k = 5 of six that is
        // 4 and 5, giving 0:50 and 0:60.
        const size_t from = k == 0 ? 0 : k - 1;
        const size_t to = std::min(k + 2, presets.size());
        for (size_t i = from; i < to; ++i) window.push_back({chapterId, &presets[i]});
        // Two entries mean that k is the chapter's last milestone and already second in the row.
        // The third card therefore goes behind it: the next chapter's first milestone, such as
        // 1:10, or an empty card.
        if (window.size() == 2) {
            if (nextHasMilestones)
                window.push_back({around.next->id, &around.next->milestoneRewards.front()});
            else
                window.push_back({});
        } else if (window.size() == 1) {
            // A single entry means the chapter's one milestone is claimed. An empty card on either
            // side keeps it in the middle.
            window.insert(window.begin(), WindowEntry{});
            window.push_back({});
        }
    } else {
        // Nothing relevant is claimed, so the first milestone is the current one. It starts at the
        // front, and the one card inserted before it below moves it to the middle: 1:10 1:20
        // becomes 0:60 1:10 1:20.
        current = &presets.front();
        for (size_t i = 0; i < std::min<size_t>(2, presets.size()); ++i)
            window.push_back({chapterId, &presets[i]});
        if (presets.size() == 1 && nextHasMilestones)
            window.insert(window.begin() + 1,
                          WindowEntry{around.next->id, &around.next->milestoneRewards.front()});
        // A previous row without milestones has no card to lend: the side stays empty.
        if (around.previous && !around.previous->milestoneRewards.empty())
            window.insert(window.begin(),
                          WindowEntry{around.previous->id, &around.previous->milestoneRewards.back()});
        else
            window.insert(window.begin(), WindowEntry{});
        // Still two cards when the chapter has one milestone and no next chapter offers another,
        // as in 0:10 1:15.
        if (window.size() == 2) window.push_back({});
    }

    auto cards = std::make_shared<std::vector<CardState>>();
    for (const auto& entry : window) cards->push_back(ToCard(entry));
    // Both branches leave three entries with the current milestone second, so index 1 exists. The
    // reference points into the vector and is last used before `cards` is moved away.
    const CardState& middle = (*cards)[1];
    const auto [highestChapter, highestStage] = Campaigns::GetHighestCampaignStage();
    // A later chapter unlocks the milestones of earlier ones; within the same chapter the day
    // itself must be reached. Day 25 unlocks 0:20, while day 60 of chapter 0 leaves 1:10 locked.
    const bool reached =
        middle.chapter < highestChapter || (middle.chapter == highestChapter && highestStage >= middle.day);
    popupState = std::make_shared<ChapterClearRewardPopup::State>(
        std::move(cards), current->rewards, reached ? LockState::Unlocked : LockState::Locked,
        !Campaigns::HasClaimedMilestones(), isMoving, ClaimCallback());
    return true;
}

void ChapterClearRewardOperations::ShowChapterRewardPopup() {
    std::shared_ptr<ChapterClearRewardPopup::State> state;
    if (!TryGetPopupState(false, state)) return;
    // The lambda owns the state, because the popup's task may go on after this function has
    // returned.
    platform::StartLoggingFailures([state = std::move(state)] {
        return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::ChapterClearReward, state, {});
    });
}

void ChapterClearRewardOperations::OnClickClaimChapterReward(std::pair<int32_t, int32_t> parameters) {
    std::vector<Resource> granted;
    // A refused claim ends here with a toast, so pressing twice cannot show the rewards a second
    // time.
    if (!Campaigns::TryClaimCampaignChapterMilestoneReward(parameters.first, parameters.second, granted)) {
        ToastNotification::Show(IToastNotification::State("Can't claim", 0.5f, ToastStyle::Box));
        return;
    }
    // Mutable, so that the granted list can be moved out of the capture.
    platform::StartLoggingFailures([granted = std::move(granted)]() mutable {
        return Operations::ShowMergedRewardsAsync(std::move(granted),
                                                  &ChapterClearRewardOperations::RefreshPopup, {});
    });
}

platform::Task<> ChapterClearRewardOperations::RefreshPopup(platform::CancellationToken token) {
    std::shared_ptr<ChapterClearRewardPopup::State> state;
    if (!TryGetPopupState(true, state)) co_return;
    std::shared_ptr<GameSystem::IPopupView> popup =
        co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::ChapterClearReward, token);
    // A popup that is null or of another kind is left alone. The shared pointer is held across the
    // await, so the view stays alive while it refreshes.
    if (auto* chapter = dynamic_cast<Navigation::Popup::BasePopup*>(popup.get()))
        co_await chapter->RefreshAsync(std::move(state), token);
}

}  // namespace Game::Frontend::UI::Popup

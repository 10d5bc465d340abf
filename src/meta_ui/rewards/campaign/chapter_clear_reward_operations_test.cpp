/*
 * Checks the chapter popup's row against claim progress and reward tables, then plays one claim
 * from start to finish. The first two tests write progress straight into the chapters, build a
 * state and compare its cards as a short text. The last goes through the real popups: it opens the
 * chapter popup, claims, closes the rewards and watches the row slide. It then binds the campaigns
 * to their store again to see that the claim and its pay were saved.
 */
#include "meta_ui/rewards/campaign/chapter_clear_reward_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/meta/chapter_reward_config.h"
#include "meta/progression/campaigns_api.h"
#include "meta_ui/rewards/campaign/testing/campaign_rewards_fixture.h"
#include "platform/console.h"
#include "platform/ui/canvas_group.h"
#include "run/services/ports/campaign_links.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Campaigns = RetentionLayer::Campaigns::API;
using MilestoneCard = ChapterElement::State;

class ChapterClearRewardOperationsTest : public Testing::CampaignRewardsFixture {
protected:
    void SetUp() override {
        CampaignRewardsFixture::SetUp();
        // Follows the base set-up, and a test can call it again later to read progress back as
        // after a restart.
        BindCampaignsToSqlite();
    }
    // A chapter's furthest day and claimed milestones, as runs and claims leave them.
    static void Progress(int32_t chapterId, int32_t stage, std::vector<int32_t> claimed) {
        RetentionLayer::Campaigns::Chapter* chapter = nullptr;
        // The chapter is written in place, so claims can be set up without paying anything out.
        ASSERT_TRUE(Campaigns::TryGetCampaignChapter(chapterId, chapter));
        chapter->highestStage = stage;
        chapter->claimedRewardMilestones = std::move(claimed);
    }
    // Writes a row as text, with chapter:day for a card and "empty" for a blank one, so a new
    // campaign reads "empty 0:10 0:20".
    static std::string Window(const ChapterClearRewardPopup::State& state) {
        std::string out;
        for (const MilestoneCard& card : *state.chapterElementStates) {
            if (!out.empty()) out += " ";
            out += card.type == MilestoneCard::Type::IsEmpty
                       ? std::string("empty")
                       : std::to_string(card.chapter) + ":" + std::to_string(card.day);
        }
        return out;
    }
    static std::shared_ptr<ChapterClearRewardPopup::State> Build(bool isMoving = false) {
        std::shared_ptr<ChapterClearRewardPopup::State> state;
        // A failed build marks the test as failed but still returns null, which is why callers
        // assert on the result before reading it.
        EXPECT_TRUE(ChapterClearRewardOperations::TryGetPopupState(isMoving, state));
        return state;
    }
    ChapterClearRewardPopup& Chapter() {
        auto* popup = Loaded<ChapterClearRewardPopup>(PopupIndex::ChapterClearReward);
        // The function returns a reference and so cannot use ASSERT, which needs a void function.
        // The exception ends the test instead.
        if (!popup) throw std::runtime_error("the chapter popup is not loaded");
        return *popup;
    }
    static int32_t Diamonds() { return Owned(ResourceType::Currency, 1); }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& t : toasts->shown) out.push_back(t.Description);
        return out;
    }
    // The shipped chapters with this reward table.
    static void UseRewards(const std::string& csv) {
        // Works on a copy of the current tables and replaces only the reward table, so the
        // chapters and other settings stay as shipped.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->Campaigns.RewardConfig = RetentionLayer::Testing::CsvTable<Config::ChapterRewardConfig>(csv);
        Config::Loader::Install(set);
    }
};

TEST_F(ChapterClearRewardOperationsTest, TheRowFollowsTheClaimsOnTheShippedTable) {
    struct Case {
        const char* name;
        int32_t stage0, stage1;
        std::vector<int32_t> claimed0, claimed1;
        const char* window;
        int32_t diamonds;  // of the middle milestone
        LockState lock;
        bool isClaim;
    };
    // Every milestone day of a chapter in the shipped table. Claiming them all in chapter 0 moves
    // the row on to chapter 1, with 0:60 left as the card before.
    const std::vector<int32_t> all = {10, 20, 30, 40, 50, 60};
    for (const Case& c : {
             Case{"a new campaign", 0, 0, {}, {}, "empty 0:10 0:20", 20, LockState::Locked, true},
             Case{"day 25, 10 claimed", 25, 0, {10}, {}, "0:10 0:20 0:30", 30, LockState::Unlocked, false},
             Case{"10 to 50 claimed",
                  60,
                  0,
                  {10, 20, 30, 40, 50},
                  {},
                  "0:50 0:60 1:10",
                  100,
                  LockState::Unlocked,
                  false},
             Case{"chapter 0 all claimed", 60, 0, all, {}, "0:60 1:10 1:20", 30, LockState::Locked, true},
             Case{"everything claimed", 60, 60, all, all, "1:50 1:60 empty", 150, LockState::Unlocked, true},
             // Stale data: a claim below the first milestone reads as none.
             Case{"a claim below the first milestone",
                  5,
                  0,
                  {5},
                  {},
                  "empty 0:10 0:20",
                  20,
                  LockState::Locked,
                  true},
         }) {
        SCOPED_TRACE(c.name);
        // Both chapters are rewritten for each case, so no claims carry over from the one before.
        Progress(0, c.stage0, c.claimed0);
        Progress(1, c.stage1, c.claimed1);
        const auto state = Build();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(Window(*state), c.window);
        ASSERT_FALSE(state->rewards.empty());
        EXPECT_EQ(state->rewards.front().type, ResourceType::Currency);
        // Main id 1 is the currency that Diamonds() counts, so these amounts match what a claim
        // pays out.
        EXPECT_EQ(state->rewards.front().id.MainId(), 1);
        EXPECT_EQ(state->rewards.front().amount, c.diamonds);
        EXPECT_EQ(state->lockState, c.lock);
        EXPECT_EQ(state->isClaim, c.isClaim);
        EXPECT_FALSE(state->isMoving);
    }
    // Every state shares one claim callback.
    EXPECT_TRUE(Build()->onClickClaim == Build(true)->onClickClaim);
}

constexpr const char* kHeader =
    "id,guaranteeResources,diamondDropDropRate,chestKeyDropRate,chestKeyWeights,equipEnhanceMaterialDropRate,"
    "milestoneRewards,classXp\n";
// One milestone, on day 10, for chapter 0; the next row has one on day 15 for chapter 1. With
// single milestones the neighbouring cards have to come from another chapter or stay empty.
constexpr const char* kRowZero = "0,0~0~12~60,0.1~0~0,0.012~0~0,0~0~10,0.05~0~0,10~'0~1~5',4~10\n";
constexpr const char* kRowOne = "1,0~0~18~90,0.14~0~0,0.016~0~0,0~0~8,0.07~0~0,15~'0~1~7',6~15\n";

TEST_F(ChapterClearRewardOperationsTest, SingleMilestoneRowsAndRowsWithoutMilestones) {
    UseRewards(std::string(kHeader) + kRowZero + kRowOne);
    struct Case {
        const char* name;
        std::vector<int32_t> claimed0, claimed1;
        const char* window;
    };
    // Day 20 is past both milestones, so only the claims change the row. With 10 claimed the work
    // moves to chapter 1, which has no chapter after it, so the last card is empty.
    for (const Case& c : {Case{"nothing claimed", {}, {}, "empty 0:10 1:15"},
                          Case{"the first chapter claimed", {10}, {}, "0:10 1:15 empty"},
                          Case{"everything claimed", {10}, {15}, "empty 1:15 empty"}}) {
        SCOPED_TRACE(c.name);
        Progress(0, 20, c.claimed0);
        Progress(1, 20, c.claimed1);
        const auto state = Build();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(Window(*state), c.window);
    }
    // A row before without milestones lends no card.
    UseRewards(std::string(kHeader) + "0,0~0~12~60,0.1~0~0,0.012~0~0,0~0~10,0.05~0~0,,4~10\n" + kRowOne);
    Progress(0, 0, {});
    Progress(1, 0, {});
    ASSERT_NE(Build(), nullptr);
    EXPECT_EQ(Window(*Build()), "empty 1:15 empty");
    // The chapter worked towards lists none: no state, no popup.
    UseRewards(std::string(kHeader) + kRowZero + "1,0~0~18~90,0.14~0~0,0.016~0~0,0~0~8,0.07~0~0,,6~15\n");
    // Claiming chapter 0's only milestone moves the work on to chapter 1, whose milestone column
    // is empty in this table.
    Progress(0, 20, {10});
    platform::ConsoleCapture console;
    std::shared_ptr<ChapterClearRewardPopup::State> state;
    EXPECT_FALSE(ChapterClearRewardOperations::TryGetPopupState(false, state));
    EXPECT_EQ(state, nullptr);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error,
                                 "Chapter with ID 1 has no milestones in the chapter reward table."));
    ChapterClearRewardOperations::ShowChapterRewardPopup();
    // Thirty steps give a popup time to appear, so finding none on top means that none was
    // requested.
    Step(30);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None);
}

TEST_F(ChapterClearRewardOperationsTest, AClaimPaysOnceSurvivesARestartAndSlidesThePopupOn) {
    // Day 25 reaches milestones 10 and 20 but not 30, so the first claim can be paid and the next
    // one is already unlocked.
    Campaigns::UpdateHighestCampaignStage(0, 25);
    const int32_t before = Diamonds();
    RegisterCampaignRewardLinks();
    ASSERT_TRUE(GameSystem::CampaignLinks::showChapterRewardPopup);
    GameSystem::CampaignLinks::showChapterRewardPopup();
    Step(30);
    ASSERT_EQ(popups->GetTopPopup(), PopupIndex::ChapterClearReward);
    auto& popup = Chapter();
    EXPECT_FALSE(popup.PopupState()->isMoving) << "the first opening never slides";
    // A copy of the element order from before the slide, which the check of the new order further
    // down needs.
    const auto cards = popup.settings.containerChapterElement->settings.chapterElements;
    TapIn(popup, "btn_claim");
    Step(30);
    EXPECT_EQ(Diamonds(), before + 20);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);
    // Pressed again before the row moved on: refused, nothing else.
    toasts->shown.clear();
    // Called directly, because the rewards popup now lies over the claim button. The milestone is
    // already claimed, so neither the diamonds nor the top popup may change.
    ChapterClearRewardOperations::OnClickClaimChapterReward({0, 10});
    Step(30);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Can't claim"});
    EXPECT_EQ(Diamonds(), before + 20);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ObtainReward);

    // The grant's close slides the row on; taps wait for the slide's end.
    auto closed = popups->HidePopupAsync(PopupIndex::ObtainReward, {});
    // Waits for the slide to begin, seen by the canvas group no longer taking input. The tap on
    // the hide button must fall inside that time to test that it is ignored.
    for (int i = 0; i < 60 && popup.settings.canvasGroup->interactable(); ++i) Step();
    ASSERT_FALSE(popup.settings.canvasGroup->interactable()) << "the refresh began";
    TapIn(popup, "btn_hide");
    Step(60);
    EXPECT_TRUE(closed.IsCompletedSuccessfully());
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::ChapterClearReward)
        << "the tap during the slide was ignored";
    EXPECT_TRUE(popup.settings.canvasGroup->interactable());
    EXPECT_TRUE(popup.PopupState()->isMoving);
    EXPECT_EQ(Window(*popup.PopupState()), "0:10 0:20 0:30");
    // There are four elements for three cards. The slide moves the first to the end, so cards[1]
    // to cards[3] now show 0:10, 0:20 and 0:30, with cards[2] in the middle.
    EXPECT_EQ(popup.settings.containerChapterElement->settings.chapterElements,
              (std::vector<ChapterElement*>{cards[1], cards[2], cards[3], cards[0]}));
    EXPECT_EQ(cards[2]->CardState(), MilestoneCard(0, 20, MilestoneCard::Type::Normal))
        << "the next milestone in the middle";

    // A restart reads the claim and the pay back; the milestone stays claimed.
    BindCampaignsToSqlite();
    RetentionLayer::Campaigns::Chapter* chapter = nullptr;
    ASSERT_TRUE(Campaigns::TryGetCampaignChapter(0, chapter));
    EXPECT_EQ(chapter->claimedRewardMilestones, std::vector<int32_t>{10});
    EXPECT_EQ(Diamonds(), before + 20);
    std::vector<Resource> again;
    // The claim list was read back from the store, so the same milestone is refused after the
    // restart too, and the output list stays empty.
    EXPECT_FALSE(Campaigns::TryClaimCampaignChapterMilestoneReward(0, 10, again));
    EXPECT_TRUE(again.empty());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup

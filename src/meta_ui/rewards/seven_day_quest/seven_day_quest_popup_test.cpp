#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/utilities/big_number_visualizer.h"
#include "meta/economy/inventories_api.h"
#include "meta/mailbox/mails_api.h"
#include "meta_ui/rewards/seven_day_quest/testing/seven_day_quest_fixture.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/services/ports/campaign_links.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup::SevenDays {
namespace {

using Game::Status;
using Inventories = RetentionLayer::Economy::Inventories::API;

class SevenDayQuestPopupTest : public Testing::SevenDayQuestFixture {
protected:
    ToggleType Tab() { return Shown()->currentToggle(); }
    void TapTab(ToggleType type) { TapNode(Shown()->containerToggles->ToggleOf(type)->gameObject()); }
    float X(platform::GameObject& node) { return platform::AsRect(&node)->anchoredPosition().x; }
    std::string XpText() { return Shown()->textCurrentXp->text(); }
    bool Dot(ToggleType type) { return Shown()->containerToggles->ToggleOf(type)->objectNoti->activeSelf(); }
};

// Left on Rewards, the popup opens again on Missions with the current day chosen; a tab tapped
// twice changes once, and the marker slides over 0.45 s.
TEST_F(SevenDayQuestPopupTest, OpensOnMissionsWithTheCurrentDayAndTabsChangeOnce) {
    OpenDays(2);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Top(), Index::SevenDayQuest);
    EXPECT_EQ(Tab(), ToggleType::Missions);
    EXPECT_EQ(popup->containerDays->selectionDay(), 1);
    EXPECT_TRUE(popup->containerMissions->gameObject().activeSelf());
    EXPECT_FALSE(popup->containerRewards->gameObject().activeSelf());

    auto& marker = *popup->containerToggles->rectSelection;
    const float rewardsX = X(popup->containerToggles->ToggleOf(ToggleType::Rewards)->gameObject());
    TapTab(ToggleType::Rewards);
    EXPECT_EQ(Tab(), ToggleType::Rewards);
    EXPECT_NE(marker.anchoredPosition().x, rewardsX);  // still sliding
    Step(30);                                          // 0.5 s
    EXPECT_FLOAT_EQ(marker.anchoredPosition().x, rewardsX);
    EXPECT_TRUE(popup->containerRewards->gameObject().activeSelf());
    EXPECT_FALSE(popup->containerDays->gameObject().activeSelf());
    TapTab(ToggleType::Rewards);
    EXPECT_EQ(Tab(), ToggleType::Rewards);
    EXPECT_EQ(platform::TweenManager::Main().Kill(&marker), 0);  // no second slide

    TapNode(popup->btnHide->gameObject());
    Step(30);
    EXPECT_NE(Top(), Index::SevenDayQuest);
    EXPECT_EQ(popup->operations()->Missions().DayServices().size(), 15u);
    OpenPopup();
    EXPECT_EQ(Tab(), ToggleType::Missions);
    EXPECT_EQ(popup->containerDays->selectionDay(), 1);
}

// Three days open: days 4 to 15 locked, their lock grey unless chosen; a locked day can be chosen
// and shows its missions locked; claim all there stays tappable and the service says "Locked".
TEST_F(SevenDayQuestPopupTest, LockedDaysCanBeChosenAndClaimAllThereSaysLocked) {
    OpenDays(3);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const auto& days = popup->containerDays->days;
    ASSERT_EQ(days.size(), 15u);
    for (size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(days[i]->state().isLocked, i > 2);
        EXPECT_EQ(days[i]->iconLockUiEffect->gameObject().activeSelf(), i > 2);
        if (i > 2) {
            EXPECT_EQ(days[i]->iconLockUiEffect->toneIntensity(), 1);
        }
    }
    Step(20);
    EXPECT_FLOAT_EQ(days[2]->layoutElement->minWidth(), DayElement::kSelectedWidth);
    EXPECT_FLOAT_EQ(days[5]->layoutElement->minWidth(), DayElement::kWidth);

    TapNode(days[5]->gameObject());
    Step(20);
    EXPECT_EQ(popup->containerDays->selectionDay(), 5);
    EXPECT_EQ(popup->dayService()->Day(), 5);
    EXPECT_EQ(days[5]->iconLockUiEffect->toneIntensity(), 0);
    EXPECT_FLOAT_EQ(days[5]->layoutElement->minWidth(), DayElement::kSelectedWidth);
    EXPECT_FLOAT_EQ(days[2]->layoutElement->minWidth(), DayElement::kWidth);
    const auto cells = MissionCells();
    ASSERT_FALSE(cells.empty());
    for (auto* cell : cells) {
        EXPECT_TRUE(cell->state().isLocked);
        EXPECT_TRUE(cell->lockedObject->activeSelf());
        EXPECT_EQ(cell->uiEffect->toneIntensity(), 1);
    }
    EXPECT_FALSE(popup->claimAllAvailable());
    toasts->shown.clear();
    TapNode(popup->btnClaimAll->gameObject());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Locked"});

    // The same day again changes nothing.
    const int updates = popup->questUpdates();
    TapNode(days[5]->gameObject());
    EXPECT_EQ(popup->containerDays->selectionDay(), 5);
    EXPECT_EQ(popup->questUpdates(), updates);
}

// The looks of a mission by its status, on an open and on a locked day.
TEST_F(SevenDayQuestPopupTest, AMissionLooksByItsStatusOnOpenAndLockedDays) {
    struct Case {
        Status status;
        bool claim, area, claimed, full;
    };
    const Case cases[] = {{Status::Inactive, false, false, false, false},
                          {Status::Active, false, false, false, false},
                          {Status::Unclaimed, true, true, false, true},
                          {Status::Claimed, false, true, true, true}};
    OpenDays(1);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    auto cells = MissionCells();
    ASSERT_FALSE(cells.empty());
    MissionElement& cell = *cells.front();
    auto quest = cell.state().Quest;
    for (const bool locked : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locked ? "locked " : "open ") +
                         std::to_string(static_cast<int>(c.status)));
            quest.data->status = c.status;
            auto setup = cell.SetupAsync(MissionElementState(quest, locked, {}), {});
            Step();
            EXPECT_EQ(cell.btnClaim->gameObject().activeSelf(), c.claim && !locked);
            EXPECT_EQ(cell.claimObject->activeSelf(), c.area && !locked);
            EXPECT_EQ(cell.claimedObject->activeSelf(), c.claimed && !locked);
            EXPECT_EQ(cell.lockedObject->activeSelf(), locked);
            EXPECT_FALSE(cell.btnGoto->gameObject().activeSelf());
            const float w = cell.rectProgressContainer->rect().width;
            const float fill = cell.rectProgressFill->rect().width;
            if (c.full) {
                EXPECT_FLOAT_EQ(fill, w);
            }
            const std::string goal = "/" + Quendar::Core::BigNumberVisualizer::Convert(quest.goal, 1) + ")";
            EXPECT_NE(cell.textTitle->text().find(goal), std::string::npos);
            for (size_t i = 0; i < quest.economies.size() && i < MissionElement::MAX_ECONOMIES; ++i)
                EXPECT_EQ(cell.economies[i]->settings.tickObject->activeSelf(), c.status == Status::Claimed);
        }
}

// Day 1's quest 2 after 5 of 20 energy: the text with the count on the right, then a goal of 0
// fills the bar, four rewards show three, and the cells enter 0.05 s apart until a scroll snaps.
TEST_F(SevenDayQuestPopupTest, TitleBarRewardsAndEntryOfTheMissionCells) {
    OpenDays(1);
    Inventories::Spend(Resource::Stamina(RetentionLayer::StaminaType::Energy, 5));
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    MissionElement* energy = nullptr;
    for (auto* cell : MissionCells())
        if (cell->state().Quest.data->id == 2) energy = cell;
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->textTitle->text(),
              "<align=left>Consume 20 energy<line-height=0>\\n<align=right>(5/20)<line-height=1em>");
    EXPECT_EQ(energy->textPoint->text(), "10");

    energy->SetupProgress(0, 0, Status::Active);
    EXPECT_FLOAT_EQ(energy->rectProgressFill->rect().width, energy->rectProgressContainer->rect().width);
    energy->SetupProgress(5, 20, Status::Active);
    EXPECT_FLOAT_EQ(energy->rectProgressFill->rect().width, energy->rectProgressContainer->rect().width / 4);

    const std::vector<Resource> four = {Resource::Currency(RetentionLayer::CurrencyType::Diamond, 1),
                                        Resource::Currency(RetentionLayer::CurrencyType::Gold, 2),
                                        Resource::Currency(RetentionLayer::CurrencyType::Diamond, 3),
                                        Resource::Currency(RetentionLayer::CurrencyType::Gold, 4)};
    auto economies = energy->SetupEconomies(four, false, {});
    Step();
    for (size_t i = 0; i < energy->economies.size(); ++i)
        EXPECT_TRUE(energy->economies[i]->gameObject().activeSelf());
    EXPECT_EQ(energy->economies.size(), MissionElement::MAX_ECONOMIES);
    EXPECT_EQ(energy->economies[2]->state()->resource.amount, 3);

    // A fresh day: the cells wait 0.1, 0.15 and 0.2 s; a scroll sets them in place at once.
    TapNode(popup->containerDays->days[0]->gameObject());  // the same day: nothing
    popup->OnClickDay(0);
    Step();
    auto cells = MissionCells();
    ASSERT_GE(cells.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(cells[i]->motionDelay(), 0.1f + 0.05f * static_cast<float>(i), 1e-5f);
        EXPECT_FALSE(cells[i]->isMotionShowing());
    }
    popup->containerMissions->ScrollingChanged(*popup->containerMissions->scroller, true);
    EXPECT_FALSE(popup->containerMissions->isMotion());
    for (auto* cell : MissionCells()) {
        EXPECT_TRUE(cell->isMotionShowing());
        EXPECT_FLOAT_EQ(cell->rectContent->anchoredPosition().x, 0);
    }
}

// A mission claim: the XP text and both tab dots follow, and claim all turns grey once nothing
// waits on the day.
TEST_F(SevenDayQuestPopupTest, AMissionClaimUpdatesXpDotsAndClaimAll) {
    OpenDays(1);
    Inventories::Spend(Resource::Stamina(RetentionLayer::StaminaType::Energy, 20));
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Dot(ToggleType::Missions));
    EXPECT_FALSE(Dot(ToggleType::Rewards));
    EXPECT_TRUE(popup->claimAllAvailable());
    EXPECT_EQ(XpText(), "0");
    MissionElement* energy = nullptr;
    for (auto* cell : MissionCells())
        if (cell->state().Quest.data->id == 2) energy = cell;
    ASSERT_NE(energy, nullptr);
    ASSERT_TRUE(energy->btnClaim->gameObject().activeSelf());
    TapNode(energy->btnClaim->gameObject());
    Step(5);
    EXPECT_EQ(Stack(0).quests[0].status, Status::Claimed);
    EXPECT_EQ(XpText(), "10");
    EXPECT_FALSE(Dot(ToggleType::Missions));
    EXPECT_FALSE(Dot(ToggleType::Rewards));  // 10 XP reaches no milestone (40)
    EXPECT_FALSE(popup->claimAllAvailable());
    // The claimed mission keeps its place until the day is shown again.
    EXPECT_EQ(popup->dayService()->Quests().front().data->id, 2);
}

// The shipped track: 11 listed milestones, the last in its own row, target "480"; XP 80 reaches
// the second one, whose standard reward then claims; the fill for XP 0, 80, 100 and 480.
TEST_F(SevenDayQuestPopupTest, TheTrackListsElevenCellsAndFillsToTheLastReachedRow) {
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    TapTab(ToggleType::Rewards);
    Step(5);
    auto& rewards = *popup->containerRewards;
    auto& points = *rewards.points;
    EXPECT_EQ(rewards.states().size(), 11u);
    EXPECT_EQ(rewards.lastReward->state().reward.xp, 480);
    EXPECT_EQ(points.textTargetPoint->text(), "480");
    EXPECT_EQ(points.elements().size(), 11u);
    const auto& list = rewards.scroller->settings();
    const float top = list.paddingTop, spacing = list.spacing;
    EXPECT_FLOAT_EQ(points.containerSize(), 12 * 224 + spacing * 11 + top + list.paddingBottom);

    struct Fill {
        int32_t xp;
        float height;
    };
    const Fill fills[] = {{0, std::max(0.f, top - 112 - spacing)},
                          {80, top + 224 + spacing + 112},
                          {100, top + 224 + spacing + 112},
                          {480, points.containerSize()}};
    for (const auto& f : fills) {
        SCOPED_TRACE(f.xp);
        EventApi().AddXp(f.xp - EventApi().GetXp());
        auto refresh = popup->RefreshAsync(nullptr, {});
        Step(40);
        EXPECT_FLOAT_EQ(points.rectFill->rect().height, f.height);
    }

    EventApi().AddXp(80 - EventApi().GetXp());
    auto refresh = popup->RefreshAsync(nullptr, {});
    Step(40);
    TapTab(ToggleType::Rewards);
    Step(5);
    EXPECT_TRUE(points.elements()[1]->claimedXpObject->activeSelf());
    EXPECT_FALSE(points.elements()[2]->claimedXpObject->activeSelf());
    auto cells = RewardCells();
    ASSERT_GE(cells.size(), 2u);
    toasts->shown.clear();
    TapNode(cells[0]->premiumElement->economies[0]->gameObject());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Required unlock premium."});
    TapNode(cells[1]->standardElement->economyElement->gameObject());
    Step(5);
    ASSERT_TRUE(Record().standardClaimedRewards.has_value());
    EXPECT_TRUE((*Record().standardClaimedRewards)[1]);
}

// Bought while on top: the premium button goes, claim all moves to the centre, the locks go and a
// reached milestone's premium rewards claim. Bought under another popup: mailed, popup unchanged.
TEST_F(SevenDayQuestPopupTest, PremiumBoughtOnTopUnlocksAndUnderAnotherPopupIsMailed) {
    EventApi().AddXp(40);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    auto& claim = popup->btnClaimAll->gameObject();
    auto& premium = popup->btnPurchasePremium->gameObject();
    EXPECT_TRUE(premium.activeSelf());
    EXPECT_FLOAT_EQ(X(claim), -X(premium));
    TapTab(ToggleType::Rewards);
    Step(5);
    auto cells = RewardCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(cells[0]->premiumElement->lockObjects[0]->activeSelf());
    EXPECT_TRUE(popup->containerRewards->iconLockPremium->activeSelf());

    // Under the obtained-rewards popup the grant goes to the mailbox.
    auto other = controller->ShowPopupAsync(
        Index::ObtainReward,
        std::make_shared<RetentionLayer::ObtainRewardPopup::State>(
            std::vector<Resource>{Resource::Currency(RetentionLayer::CurrencyType::Gold, 1)},
            RetentionLayer::ObtainRewardPopup::OnClose()),
        {});
    Step(10);
    ASSERT_EQ(Top(), Index::ObtainReward);
    const size_t mails = RetentionLayer::Mails::API::GetAllMails().size();
    Buy(SevenDayQuestPopup::kPremiumKey);
    Step(10);
    EXPECT_EQ(RetentionLayer::Mails::API::GetAllMails().size(), mails + 1);
    EXPECT_TRUE(premium.activeSelf());
    EXPECT_TRUE(cells[0]->premiumElement->lockObjects[0]->activeSelf());
    auto closed = controller->HidePopupAsync(Index::ObtainReward, {});
    Step(20);
    ASSERT_EQ(Top(), Index::SevenDayQuest);

    // The next opening shows it bought.
    TapNode(popup->btnHide->gameObject());
    Step(30);
    popup = OpenPopup();
    EXPECT_FALSE(premium.activeSelf());
    EXPECT_FLOAT_EQ(X(claim), 0);
}

TEST_F(SevenDayQuestPopupTest, PremiumBoughtWhileOnTopDropsTheLocksAndClaims) {
    EventApi().AddXp(40);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    TapTab(ToggleType::Rewards);
    Step(5);
    auto cells = RewardCells();
    ASSERT_FALSE(cells.empty());
    auto& claim = popup->btnClaimAll->gameObject();
    auto& premium = popup->btnPurchasePremium->gameObject();
    Buy(SevenDayQuestPopup::kPremiumKey);
    Step(10);
    // The grant's obtained-rewards popup, when the product grants anything, closes by a tap.
    for (int i = 0; i < 3 && Top() == Index::ObtainReward; ++i) {
        pointer.Click({540, 1080});
        Step(30);
    }
    EXPECT_FALSE(premium.activeSelf());
    EXPECT_FLOAT_EQ(X(claim), 0);
    EXPECT_FALSE(cells[0]->premiumElement->lockObjects[0]->activeSelf());
    EXPECT_FALSE(popup->containerRewards->iconLockPremium->activeSelf());
    EXPECT_FALSE(cells[0]->premiumElement->isListening());
    EXPECT_TRUE(popup->containerRewards->states().front().isUnlockPremium);

    // The purchase opens the steps already reached: milestone 1's premium rewards claim in the
    // same opening.
    ASSERT_EQ(Top(), Index::SevenDayQuest);
    TapNode(cells[0]->premiumElement->economies[0]->gameObject());
    Step(5);
    ASSERT_TRUE(Record().premiumClaimedRewards.has_value());
    EXPECT_TRUE((*Record().premiumClaimedRewards)[0]);
}

// A refresh while open releases the services before it: a quest change afterwards reaches the
// popup once per change.
TEST_F(SevenDayQuestPopupTest, ARefreshWhileOpenReleasesTheServicesBeforeIt) {
    OpenDays(1);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    auto first = popup->RefreshAsync(nullptr, {});
    Step(10);
    const int before = popup->questUpdates();
    Inventories::Spend(Resource::Stamina(RetentionLayer::StaminaType::Energy, 1));
    Step(2);
    const int once = popup->questUpdates() - before;
    EXPECT_GT(once, 0);
    auto second = popup->RefreshAsync(nullptr, {});
    Step(10);
    const int again = popup->questUpdates();
    Inventories::Spend(Resource::Stamina(RetentionLayer::StaminaType::Energy, 1));
    Step(2);
    EXPECT_EQ(popup->questUpdates() - again, once);
}

// The campaign view's event button opens the popup through the event's own opening.
TEST_F(SevenDayQuestPopupTest, TheCampaignOpenerShowsThePopupAndTheInfoButtonToasts) {
    RegisterSevenDayQuestLinks();
    ASSERT_TRUE(GameSystem::CampaignLinks::openSevenDayQuestPopup);
    GameSystem::CampaignLinks::openSevenDayQuestPopup();
    Step(40);
    GameSystem::CampaignLinks::Clear();
    EXPECT_EQ(Top(), Index::SevenDayQuest);
    auto* popup = Shown();
    ASSERT_NE(popup, nullptr);
    toasts->shown.clear();
    TapNode(popup->btnInfo->gameObject());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"OnClickInfo"});
    EXPECT_EQ(MissionElement::FormatTitle("a {1} b", 5, 20),
              "<align=left>a {1} b<line-height=0>\\n<align=right>(5/20)<line-height=1em>");
}

// A quest whose id has no quest row: its cell logs the missing key and stays hidden, the others
// show.
TEST_F(SevenDayQuestPopupTest, AQuestWithoutItsRowLeavesItsCellHidden) {
    OpenDays(1);
    Stack(0).quests[1].id = 999;
    platform::ConsoleCapture console;
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.rfind("Key 999 not found in ", 0) == 0;
    })) << ::testing::PrintToString(errors);
    int hidden = 0, shown = 0;
    for (auto* cell : MissionCells()) {
        const bool missing = cell->state().Quest.data->id == 999;
        EXPECT_EQ(cell->rectContent->gameObject().activeSelf(), !missing);
        (missing ? hidden : shown)++;
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 2);
}

// A refresh halfway down the track comes back at the same place; leaving the tab forgets it, so
// the next set-up starts at the top.
TEST_F(SevenDayQuestPopupTest, TheTrackKeepsItsScrollAcrossRefreshesUntilTheTabIsLeft) {
    EventApi().AddXp(80);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    TapTab(ToggleType::Rewards);
    Step(5);
    auto& list = *popup->containerRewards->scroller;
    ASSERT_GT(list.ScrollSize(), 0);
    list.SetScrollPosition(list.ScrollSize() / 2);
    Step(2);
    const float half = list.NormalizedScrollPosition();
    EXPECT_NEAR(half, 0.5f, 0.01f);
    EXPECT_NEAR(popup->containerRewards->currentScrollFactor(), 1 - half, 1e-4f);
    // The points column moves with the list.
    EXPECT_FLOAT_EQ(popup->containerRewards->points->rectContainerFill->anchoredPosition().y,
                    list.ContentAnchoredY());

    popup->UpdateRewards(popup->operations()->Rewards());
    Step(5);
    EXPECT_NEAR(list.NormalizedScrollPosition(), half, 1e-3f);

    TapTab(ToggleType::Missions);
    EXPECT_FLOAT_EQ(popup->containerRewards->currentScrollFactor(), 1);
    TapTab(ToggleType::Rewards);
    popup->UpdateRewards(popup->operations()->Rewards());
    Step(5);
    EXPECT_NEAR(list.NormalizedScrollPosition(), 0, 1e-3f);
}

// Bought on the Missions tab: the button and the listening cells change, the Rewards tab's lock
// mark stays until the next set-up.
TEST_F(SevenDayQuestPopupTest, PremiumBoughtOnTheMissionsTabLeavesTheTrackLockMark) {
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Tab(), ToggleType::Missions);
    Buy(SevenDayQuestPopup::kPremiumKey);
    Step(10);
    for (int i = 0; i < 3 && Top() == Index::ObtainReward; ++i) {
        pointer.Click({540, 1080});
        Step(30);
    }
    ASSERT_EQ(Top(), Index::SevenDayQuest);
    EXPECT_FALSE(popup->btnPurchasePremium->gameObject().activeSelf());
    TapTab(ToggleType::Rewards);
    Step(5);
    EXPECT_TRUE(popup->containerRewards->iconLockPremium->activeSelf());
    auto cells = RewardCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_FALSE(cells[0]->premiumElement->lockObjects[0]->activeSelf());
    popup->UpdateRewards(popup->operations()->Rewards());
    Step(5);
    EXPECT_FALSE(popup->containerRewards->iconLockPremium->activeSelf());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup::SevenDays

#include "meta/seven_days/seven_days_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/global_tooltip_controller.h"
#include "meta/testing/seven_days_fixture.h"
#include "platform/console.h"

namespace Game::RetentionLayer::SevenDaysQuestSystems {
namespace {

using GameSystem::PopupIndex;

class SevenDaysServicesTest : public Testing::SevenDaysFixture {
protected:
    void SetUp() override {
        SevenDaysFixture::SetUp();
        EventApi().Initialize();
        popups->stack.push_back(PopupIndex::SevenDayQuest);
    }
    void Open() { popup->Setup(); }
    Operations& Services() { return *popup->operations; }
    DayService& Day(int32_t day) { return *Services().Missions().GetDayService(day).Value; }
    std::vector<int32_t> Order(const DayService& day) {
        std::vector<int32_t> order;
        for (const auto& state : day.Quests()) order.push_back(state.data->index);
        return order;
    }
    void Tap(DayService& day, int32_t index) {
        auto task = day.SelectAsync({index}, {});
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    }
    // The obtain-reward popups shown, by their resources.
    std::vector<std::vector<Resource>> Shown() const {
        std::vector<std::vector<Resource>> shown;
        for (const auto& s : popups->shown)
            if (auto state = std::dynamic_pointer_cast<ObtainRewardPopup::State>(s.state))
                shown.push_back(state->resources);
        return shown;
    }
};

class NoTooltip final : public Quendar::Core::Utils::ITooltipProcessor {
public:
    platform::RectTransform* RectTransform() override { return nullptr; }
    Quendar::Core::Utils::SpaceType SpaceType() override { return {}; }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override { return {}; }
    void Hide() override {}
};

// A day of four quests (by index: claimed, active, unclaimed, active) is shown 2, 3, 1, 0, and a
// tap on index 2 claims the record of index 2 wherever it is displayed: its rewards and points
// once, the day left open.
TEST_F(SevenDaysServicesTest, ATapClaimsTheRecordOfItsIndexWhereverTheDayShowsIt) {
    QuestStack four{1, {}, Status::Active};
    for (const Status status : {Status::Claimed, Status::Active, Status::Unclaimed, Status::Active}) {
        four.quests.push_back(
            QuestSystems::API::CreateNewQuestData(static_cast<int32_t>(four.quests.size()), 2));
        four.quests.back().status = status;
    }
    DayService sorted(0, four,
                      std::make_shared<RewardsService>(0, false, std::vector<bool>{}, std::vector<bool>{}));
    sorted.SortQuest();
    EXPECT_EQ(Order(sorted), (std::vector<int32_t>{2, 3, 1, 0}));

    auto& stack = Record().questStacks[0];
    stack.quests[0].status = Status::Claimed;
    stack.quests[2].status = Status::Unclaimed;  // quest 5: 10 points, 15 diamonds
    Open();
    auto& day = Day(0);
    EXPECT_EQ(Order(day), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(popup->shownDays, std::vector<int32_t>{0});
    Tap(day, 2);
    EXPECT_EQ(stack.quests[2].status, Status::Claimed);
    EXPECT_EQ(stack.quests[2].progress, 1.0f);  // the goal
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(EventApi().GetXp(), 10);
    EXPECT_EQ(stack.status, Status::Active);
    EXPECT_EQ(Shown(), (std::vector<std::vector<Resource>>{{Resource::Currency(CurrencyType::Diamond, 15)}}));
    Tap(day, 2);
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(Toasts().back(), "Claimed");
}

// Every answer of the services that changes nothing.
TEST_F(SevenDaysServicesTest, EveryRefusalAnswersWithItsMessageAndChangesNothing) {
    Open();
    const auto before = Record().questStacks;
    const struct {
        int32_t day, index;
        const char* toast;
    } taps[] = {{0, 7, "Invalid quest!"}, {0, -1, "Invalid quest!"}, {1, 0, "Quest Locked"}, {0, 0, "GOTO!"}};
    for (const auto& tap : taps) {
        Tap(Day(tap.day), tap.index);
        EXPECT_EQ(Toasts().back(), tap.toast) << tap.day << " " << tap.index;
    }
    EXPECT_TRUE(Services().Missions().ClaimAll(1).IsErr());
    EXPECT_EQ(Toasts().back(), "Locked");
    EXPECT_TRUE(Services().Missions().ClaimAll(0).IsErr());
    EXPECT_EQ(Toasts().back(), "Can not claim all day quests");
    const auto missing = Services().Missions().ClaimAll(15);
    EXPECT_EQ(missing.Message, std::optional<std::string>(""));
    EXPECT_EQ(Services().Missions().GetDayService(-1).Message,
              std::optional<std::string>("Service not found"));

    auto& track = Services().Rewards();
    EXPECT_TRUE(track.ClaimAll().IsErr());  // no points: no step reached
    EXPECT_EQ(Toasts().back(), "Can not claim all reward.");
    const Resource tapped = Resource::Currency(CurrencyType::Diamond, 25);
    track.ClaimStandardReward(12, tapped, nullptr);
    EXPECT_EQ(Toasts().back(), "Index out of range.");
    Inventories::AddResource(Resource::EventExp(EventEXPType::SevenQuest, 40));
    track.ClaimPremiumRewards(0, tapped, nullptr);  // the points suffice, the side is closed
    EXPECT_EQ(Toasts().back(), "Required unlock premium.");
    for (const auto& shown : toasts->shown) {
        EXPECT_EQ(shown.Duration, 0.5f);
        EXPECT_EQ(shown.Style, ToastStyle::Box);
    }

    QuestSystems::QuestDataRecord foreign = QuestSystems::API::CreateNewQuestData(0, 2);
    const auto quest = QuestSystems::Quest::Create(foreign, nullptr);
    EXPECT_EQ(Day(0).UpdateQuest(*quest).Message, std::optional<std::string>("Not update"));
    EXPECT_EQ(Record().questStacks, before);
    EXPECT_TRUE(Shown().empty());
}

// 39 points leave the first step (40) closed; one more opens it; its claim sets the standard
// flag and leaves the premium side as it was.
TEST_F(SevenDaysServicesTest, AStepOpensAtItsPointsAndItsClaimSetsOnlyItsSide) {
    Inventories::AddResource(Resource::EventExp(EventEXPType::SevenQuest, 39));
    Open();
    auto& track = Services().Rewards();
    EXPECT_EQ(track.Rewards()[0].standardStatus, Status::Active);
    track.AddXp(1);
    EXPECT_EQ(track.CurrentXp(), 40);
    EXPECT_EQ(track.Rewards()[0].standardStatus, Status::Unclaimed);
    EXPECT_TRUE(Noti::SevenDaysQuests::HasRewardProperty().Value());
    track.ClaimStandardReward(0, track.Rewards()[0].standardReward, nullptr);
    EXPECT_EQ(track.Rewards()[0].standardStatus, Status::Claimed);
    EXPECT_EQ(track.Rewards()[0].premiumStatus, Status::Unclaimed);  // recomputed though closed
    EXPECT_TRUE((*Record().standardClaimedRewards)[0]);
    EXPECT_FALSE((*Record().premiumClaimedRewards)[0]);
    EXPECT_EQ(Diamonds(), 25);
    EXPECT_FALSE(Noti::SevenDaysQuests::HasRewardProperty().Value());
}

// Bought while the popup is open: the popup takes the grant and opens its premium side, and the
// steps already reached open with it, so one premium tap claims its step and claim-all the rest.
TEST_F(SevenDaysServicesTest, AfterThePurchaseAReachedStepClaimsByATapAndClaimAllTakesTheRest) {
    Inventories::AddResource(Resource::EventExp(EventEXPType::SevenQuest, 80));
    Open();
    Buy("battle_pass_7d_event");
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    auto& track = Services().Rewards();
    ASSERT_TRUE(track.IsUnlockPremium());
    EXPECT_EQ(popup->premiumUpdates, std::vector<bool>{true});
    const auto titles = MailTitles();
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "battle_pass_7d_event"), 0);
    EXPECT_EQ(track.Rewards()[0].premiumStatus, Status::Unclaimed);
    EXPECT_EQ(track.Rewards()[2].premiumStatus, Status::Active);  // 80 points reach two steps

    NoTooltip tooltip;
    platform::ConsoleCapture capture;
    const auto reward = track.Rewards()[0].premiumRewards[0];
    track.ClaimPremiumRewards(0, reward, &tooltip);
    const auto logs = capture.Texts(platform::ConsoleLevel::Log);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Xp not enough."), 0);
    EXPECT_TRUE((*Record().premiumClaimedRewards)[0]);

    ASSERT_FALSE(track.ClaimAll().IsErr());
    EXPECT_EQ(*Record().premiumClaimedRewards, (std::vector<bool>{true, true, false, false, false, false,
                                                                  false, false, false, false, false, false}));
    EXPECT_EQ(*Record().standardClaimedRewards, *Record().premiumClaimedRewards);
}

// A completing quest reaches the open popup's day: the record is saved and the day redrawn.
TEST_F(SevenDaysServicesTest, AQuestNotificationSavesAndRedrawsTheSelectedDay) {
    Open();
    popup->shownDays.clear();
    Inventories::Spend(Resource::Stamina(StaminaType::Energy, 20));
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    EXPECT_EQ(Record().questStacks[0].quests[0].status, Status::Unclaimed);
    ASSERT_FALSE(popup->shownDays.empty());  // once per quest told: the energy quests of later days too
    EXPECT_EQ(std::count(popup->shownDays.begin(), popup->shownDays.end(), 0),
              static_cast<std::ptrdiff_t>(popup->shownDays.size()));
    EXPECT_NE(Stored("SevenDaysQuestData")->find("\"status\":\"Unclaimed\""), std::string::npos);
    EXPECT_TRUE(Services().Missions().HasUnclaimedQuest());
    const size_t shown = popup->shownDays.size();
    popup->Hide();
    Inventories::Spend(Resource::Stamina(StaminaType::Energy, 1));
    EXPECT_EQ(popup->shownDays.size(), shown);  // released: no longer told
}

// On the shipped tables through the real senders: 20 energy spent completes day 1's quest 2 with
// its toast, a tap pays 15 diamonds and 10 points, and at the end an open day's unclaimed quest
// is settled once.
TEST_F(SevenDaysServicesTest, TheRealSendersCompleteAQuestATapPaysAndTheEndSettlesOnce) {
    Inventories::Spend(Resource::Stamina(StaminaType::Energy, 20));
    EXPECT_EQ(Record().questStacks[0].quests[0].status, Status::Unclaimed);
    EXPECT_EQ(toasts->shown.back(),
              (ToastNotification::State{"Consume 20 energy", 0.5f, ToastStyle::OneLine}));
    EXPECT_TRUE(Noti::SevenDaysQuests::HasUnclaimedQuestProperty().Value());
    Open();
    Tap(Day(0), 0);
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(EventApi().GetXp(), 10);
    EXPECT_FALSE(Noti::SevenDaysQuests::HasUnclaimedQuestProperty().Value());

    Record().questStacks[0].quests[2].status = Status::Unclaimed;  // quest 5: 10 points, 15 diamonds
    EventApi().EndTimer_OnFinished();
    EventApi().EndTimer_OnFinished();
    EXPECT_EQ(Record().questStacks[0].quests[2].status, Status::Claimed);
    EXPECT_EQ(Diamonds(), 30);
    EXPECT_EQ(EventApi().GetXp(), 20);
}

}  // namespace
}  // namespace Game::RetentionLayer::SevenDaysQuestSystems

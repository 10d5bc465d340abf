#include "meta/seven_days/seven_days_quest_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "meta/testing/seven_days_fixture.h"
#include "platform/console.h"

namespace Game::RetentionLayer::SevenDaysQuestSystems {
namespace {

using Quendar::Core::DateTime;
using namespace std::chrono_literals;

class SevenDaysEventTest : public Testing::SevenDaysFixture {
protected:
    bool Finished() const {
        return Features::API::GetData()->features.at(FeaturesType::UnlockSevenDaysQuest) == Status::Claimed;
    }
    bool HasDailyTask() const { return Timer::Instance().GetIntervalTask(API::DAILY_TIMER_KEY) != nullptr; }
    bool HasCountdown() const {
        return Timer::Instance().GetCurrentTime(API::END_TIMER_KEY) != Quendar::Core::TickSpan::max();
    }
};

// Days open one a midnight of the meta clock, from the start's date; the end comes at the
// midnight fifteen dates on, settles, finishes the feature and closes the popup.
TEST_F(SevenDaysEventTest, DaysOpenAtEachMidnightAndTheEventEndsFifteenDatesOn) {
    device.Set(DateTime::FromUtc(2025, 5, 3, 18));
    EventApi().Initialize();
    EXPECT_EQ(Record().endTime, DateTime::FromUtc(2025, 5, 18));
    ASSERT_EQ(Record().questStacks.size(), 15u);
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(Record().questStacks[i].configId, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(OpenDays(), std::vector<int>{1});
    for (const auto& quest : Record().questStacks[0].quests) EXPECT_EQ(quest.status, Status::Active);
    EXPECT_EQ(Record().standardClaimedRewards->size(), 12u);
    EXPECT_EQ(Record().premiumClaimedRewards->size(), 12u);

    struct Step {
        DateTime at;
        std::vector<int> open;
    };
    const Step steps[] = {
        {DateTime::FromUtc(2025, 5, 3, 23, 59, 59), {1}},
        {DateTime::FromUtc(2025, 5, 4), {1, 2}},
        {DateTime::FromUtc(2025, 5, 16, 23, 59, 59), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {DateTime::FromUtc(2025, 5, 17), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const auto& step : steps) {
        RunUntil(step.at);
        EXPECT_EQ(OpenDays(), step.open) << step.at.ToString();
    }
    popups->stack.push_back(GameSystem::PopupIndex::SevenDayQuest);
    RunUntil(DateTime::FromUtc(2025, 5, 17, 23, 59, 59));
    EXPECT_FALSE(Finished());
    RunUntil(DateTime::FromUtc(2025, 5, 18));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(campaignRefreshes, 1);
    EXPECT_EQ(popups->hidden, std::vector<GameSystem::PopupIndex>{GameSystem::PopupIndex::SevenDayQuest});
    // The daily task and the live quests stay until the process ends.
    EXPECT_TRUE(HasDailyTask());
    EXPECT_FALSE(QuestSystems::API::Quests().empty());
}

// A start at midnight has fifteen whole days left and opens day 1 only; a second start in the
// same process leaves one live quest per record, one listener, one task and one countdown.
TEST_F(SevenDaysEventTest, AStartAtMidnightOpensDayOneAndAStartedTwiceEventHoldsEverythingOnce) {
    device.Set(DateTime::FromUtc(2025, 5, 3));
    const size_t listeners = IAPs::API::OnPurchase.Count();
    EventApi().Initialize();
    EXPECT_EQ(Record().endTime, DateTime::FromUtc(2025, 5, 18));
    EXPECT_EQ(OpenDays(), std::vector<int>{1});
    const auto live = QuestSystems::API::Quests().size();
    EXPECT_EQ(live, 45u);  // every record of all fifteen days, from the start
    EventApi().Initialize();
    EXPECT_EQ(QuestSystems::API::Quests().size(), live);
    EXPECT_EQ(IAPs::API::OnPurchase.Count(), listeners + 1);
    EXPECT_TRUE(HasDailyTask());
    EXPECT_EQ(Timer::Instance().GetCurrentTime(API::END_TIMER_KEY), 15 * 24h);
    // Dispose(false) ends the task and the listener, not the countdown or the live quests.
    EventApi().Dispose(false);
    EXPECT_FALSE(HasDailyTask());
    EXPECT_EQ(IAPs::API::OnPurchase.Count(), listeners);
    EXPECT_TRUE(HasCountdown());
    EXPECT_EQ(QuestSystems::API::Quests().size(), live);
}

// A day authored with previousIndex 0 is open from the start, before its date.
TEST_F(SevenDaysEventTest, ADayWithPreviousIndexZeroIsOpenFromTheStart) {
    Testing::InstallSevenDaysTables(
        "id,quests,rewards,previousIndex,xpRequired\n"
        "1,2~10~'0~1~15',,0,0\n"
        "2,5~10~'0~1~15',,1,0\n"
        "3,10~10~'0~1~15',,0,0\n");
    EventApi().Initialize();
    EXPECT_EQ(OpenDays(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Record().questStacks[2].quests[0].status, Status::Inactive);  // only the first day's quests
    RunUntil(DateTime::FromUtc(2025, 6, 2));
    EXPECT_EQ(OpenDays(), (std::vector<int>{1, 2, 3}));
}

// A track that grew keeps the flags of its first steps; the record keeps its stacks whatever its
// version says.
TEST_F(SevenDaysEventTest, ATrackThatGrewFromTenToTwelveStepsKeepsItsFirstTenFlags) {
    EventApi().Initialize();
    auto& data = Record();
    data.Version = 7;
    data.standardClaimedRewards =
        std::vector<bool>{true, true, false, false, false, false, false, false, false, true};
    data.premiumClaimedRewards =
        std::vector<bool>{true, false, false, false, false, false, false, false, false, false};
    const auto stacks = data.questStacks;
    Event::Slot::Save();
    RestartGame();
    EventApi().Initialize();
    EXPECT_EQ(*Record().standardClaimedRewards, (std::vector<bool>{true, true, false, false, false, false,
                                                                   false, false, false, true, false, false}));
    EXPECT_EQ(*Record().premiumClaimedRewards, (std::vector<bool>{true, false, false, false, false, false,
                                                                  false, false, false, false, false, false}));
    EXPECT_EQ(Record().Version, 7);
    EXPECT_EQ(Record().questStacks, stacks);
}

// After the end: the open days' unclaimed quests are paid once, the locked day's completed quest
// is not, a record whose id its day lacks is skipped with a warning, and nothing is started.
TEST_F(SevenDaysEventTest, AStartUpAfterTheEndSettlesOpenDaysOnlyAndStartsNothing) {
    EventApi().Initialize();
    auto& data = Record();
    data.questStacks[0].quests[0].status = Status::Unclaimed;  // quest 2: 10 points, 15 diamonds
    data.questStacks[0].quests[1].status = Status::Unclaimed;
    data.questStacks[0].quests[1].id = 99;                     // no entry of day 1
    data.questStacks[1].quests[0].status = Status::Unclaimed;  // day 2 is locked
    Event::Slot::Save();
    device.Set(DateTime::FromUtc(2025, 6, 17));
    RestartGame();
    platform::ConsoleCapture capture;
    EventApi().Initialize();
    EXPECT_EQ(Record().questStacks[0].quests[0].status, Status::Claimed);
    EXPECT_EQ(Record().questStacks[0].quests[1].status, Status::Unclaimed);
    EXPECT_EQ(Record().questStacks[1].quests[0].status, Status::Unclaimed);
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(EventApi().GetXp(), 10);
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Warning),
              std::vector<std::string>{"The fifteen-day event's day 1 has no quest 99: it is skipped"});
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(QuestSystems::API::Quests().empty());
    EXPECT_FALSE(HasDailyTask());
    EXPECT_FALSE(HasCountdown());
}

TEST_F(SevenDaysEventTest, ThePremiumTrackIsBoughtWhenTheCountReachesTheLimit) {
    EventApi().Initialize();
    for (const auto& [count, bought] : {std::pair{0, false}, std::pair{1, true}}) {
        counts["LimitedEvent_battle_pass_7d_event"] = count;
        EXPECT_EQ(EventApi().IsBuyPremium(), bought) << count;
    }
    // A failed purchase of any product is toasted.
    IAPs::API::OnPurchase.Invoke(Quendar::Core::Result<std::string>::Err("Payment declined"));
    EXPECT_EQ(toasts->shown.back(), (ToastNotification::State{"Payment declined", 0.5f, ToastStyle::Box}));
}

// An empty premium grant with no screen to take it is a mail without goods.
TEST_F(SevenDaysEventTest, ThePremiumPurchaseWithNoPopupBecomesAMail) {
    EventApi().Initialize();
    Buy("battle_pass_7d_event");
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    EXPECT_EQ(MailTitles().back(), "battle_pass_7d_event");
    EXPECT_TRUE(Mails::API::GetAllMails().back()->resources.empty());
    EXPECT_TRUE(EventApi().IsBuyPremium());
}

TEST_F(SevenDaysEventTest, AnEmptyDayTableStartsNothingAndSavesNothing) {
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    set->Quests.SevenDays.DaysConfig = std::make_shared<Config::DaysConfig>();
    Config::Loader::Install(set);
    platform::ConsoleCapture capture;
    EventApi().Initialize();
    EXPECT_EQ(
        capture.Texts(platform::ConsoleLevel::Error),
        std::vector<std::string>{"The fifteen-day event has no days in its day table: it does not start"});
    EXPECT_FALSE(Stored("SevenDaysQuestData").has_value());
    EXPECT_TRUE(QuestSystems::API::Quests().empty());
}

// A stored record that does not read is set aside and the event starts again on a new one.
TEST_F(SevenDaysEventTest, ARecordThatDoesNotReadIsSetAsideAndTheEventStartsAgain) {
    const platform::StoreChange broken{"SevenDaysQuestData", std::string("{\"Version\":1,\"questStacks\":")};
    store->Apply({&broken, 1});
    RestartGame();
    EventApi().Initialize();
    EXPECT_EQ(Record().questStacks.size(), 15u);
    EXPECT_EQ(Record().endTime, DateTime::FromUtc(2025, 6, 16));
    queue->Flush();
    const auto keys = store->Keys();
    EXPECT_NE(std::find_if(keys.begin(), keys.end(),
                           [](const std::string& k) {
                               return k != "SevenDaysQuestData" &&
                                      k.find("SevenDaysQuestData") != std::string::npos;
                           }),
              keys.end());
}

}  // namespace
}  // namespace Game::RetentionLayer::SevenDaysQuestSystems

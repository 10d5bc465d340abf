// The campaign view's button bar on the shipped layout, tapped through the input system: the start
// path through the real guard, the buttons' looks by the feature unlocks, the handlers and links,
// and the chapter-pack countdown on the manual meta clock.
#include "meta_ui/home/campaign/container_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "meta/progression/features_api.h"
#include "meta/time/timer.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/home/campaign/testing/campaign_fixture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/mode/ports/common_popup.h"

namespace Game::MetaUI::Home {
namespace {

using GameSystem::PopupIndex;
using RetentionLayer::FeaturesType;
using Features = RetentionLayer::Features::API;
using Links = GameSystem::CampaignLinks;
using Clock = RetentionLayer::Timers::Timer;
using std::chrono::hours;
using std::chrono::seconds;

// Taps go through the input system and the results are read from the fixture's popups, toasts and
// loading ports, so each test calls Open() before its first tap.
class ContainerButtonsTest : public Testing::CampaignFixture {
protected:
    // Gives an empty string when the popup's state is not a CommonPopup::State, so a wrong popup
    // fails the text comparison instead of dereferencing null; `at` throws when fewer popups were
    // shown.
    std::string CommonText(size_t i) {
        auto state = std::dynamic_pointer_cast<CommonPopup::State>(popups->shown.at(i).state);
        return state ? state->Description : "";
    }
    // This is the text the widget last wrote, so it lags behind a change of timeFormat until the
    // widget ticks again.
    std::string Countdown() { return InView("Timer").GetComponent<platform::Text>()->text(); }
};

TEST_F(ContainerButtonsTest, TheStartTapSpendsTheCostBeforeLoadingAndRefusesWhenShort) {
    // One short of the cost: the start below takes the balance from 10 to 0, so 9 is the largest
    // amount still refused.
    Energy(9);
    Open(1);
    TapView("btn_start");
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].index, PopupIndex::Common);
    EXPECT_EQ(CommonText(0), "Not enough energy to start a new campaign.");
    EXPECT_EQ(EnergyNow(), 9);
    EXPECT_TRUE(loading->calls.empty());

    // A balance equal to the cost is enough. The tap also shows that the refused start has ended,
    // since a start still running would swallow it.
    Energy(10);
    TapView("btn_start");
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(EnergyNow(), 0);
    EXPECT_EQ(loading->calls[0].request.process, LoadingRequest::Process::StartCampaign);
    EXPECT_EQ(loading->calls[0].request.chapterId, 1);
}

TEST_F(ContainerButtonsTest, ASavedRunShowsTheLockSetAndContinuingResumesItWithoutEnergy) {
    StoreSavedRun();
    // With no energy at all, any cost check on the resume path would end in the energy popup
    // instead of the question.
    Energy(0);
    Open(2);
    EXPECT_TRUE(ShownInView("Continue"));
    EXPECT_FALSE(ShownInView("Battle"));
    TapView("btn_start");
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(CommonText(0), "Would you like to continue your last run?");
    auto question = std::dynamic_pointer_cast<CommonPopup::State>(popups->shown[0].state);
    EXPECT_EQ(question->AcceptState->ButtonTitle, "Continue");
    // The test answers the question itself by calling the accept button's callback; the steps
    // after it give the waiting start path the frames to reach the loading port.
    question->AcceptState->OnClick();
    Step(3);
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(loading->calls[0].request.chapterId, 2);
    EXPECT_EQ(EnergyNow(), 0);
}

TEST_F(ContainerButtonsTest, AnOldSavedRunIsNoticedDeletedAndTheStartButtonUnlockedAtTheNextSetup) {
    StoreSavedRun(true);
    Energy(30);
    Open();
    TapView("btn_start");
    ASSERT_EQ(popups->shown.size(), 1u);
    auto notice = std::dynamic_pointer_cast<CommonPopup::State>(popups->shown[0].state);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Title, "#notice");
    notice->AcceptState->OnClick();
    Step(3);
    // Accepting the notice deletes the record and ends the path there: nothing is loaded and the
    // 30 energy stay, so a new run takes another tap.
    EXPECT_FALSE(BaseGameplayModeApi::HasData());
    EXPECT_TRUE(loading->calls.empty());
    EXPECT_EQ(EnergyNow(), 30);
    // The button's look is set again by setup, which completes at once, so no Step is needed
    // before reading it.
    auto again = Bar().SetupAsync({0}, {});
    EXPECT_TRUE(ShownInView("Battle"));
    EXPECT_FALSE(ShownInView("Continue"));
}

TEST_F(ContainerButtonsTest, ASecondTapWhileTheStartRunsDoesNothing) {
    Energy(30);
    // Holds the loading call open, so the first start stays suspended inside it and IsStarting
    // stays true.
    loading->hold = true;
    Open();
    TapView("btn_start");
    EXPECT_TRUE(Bar().IsStarting());
    TapView("btn_start");
    // Gives a second start, if one had begun, the frames to show up. One start from 30 leaves 20;
    // two would leave 10.
    Step(5);
    EXPECT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(EnergyNow(), 20);
    loading->hold = false;
    Step(2);
    // The flag falls only after the held call returns; the next tap is then a new start and takes
    // 20 to 10.
    EXPECT_FALSE(Bar().IsStarting());
    TapView("btn_start");
    EXPECT_EQ(loading->calls.size(), 2u);
    EXPECT_EQ(EnergyNow(), 10);
}

TEST_F(ContainerButtonsTest, ButtonsFollowTheirFeaturesAndAnswerTheirTaps) {
    Open();
    EXPECT_FALSE(ShownInView("btn_seven_quest"));
    EXPECT_FALSE(ShownInView("btn_privilege_card"));
    EXPECT_FALSE(ShownInView("btn_chapter_pack"));
    // The idle reward button differs from the three above: while locked it stays on the bar with
    // its tone effect at full, and a tap answers with a toast.
    EXPECT_FLOAT_EQ(Bar().uiEffectBtnIdleReward->toneIntensity(), 1);

    TapView("btn_idle_reward");
    TapView("btn_challenge");
    ASSERT_EQ(toasts->shown.size(), 2u);
    EXPECT_EQ(toasts->shown[0].Description, "Unlocking Requirement");
    EXPECT_EQ(toasts->shown[0].Style, ToastStyle::Box);
    EXPECT_FLOAT_EQ(toasts->shown[0].Duration, 0.5f);
    EXPECT_EQ(toasts->shown[1].Description, "Coming Soon!");
    EXPECT_EQ(toasts->shown[1].Style, ToastStyle::OneLine);

    // The chapter pack is left out, so its button is not part of the checks below.
    Features::ActiveFeatures({FeaturesType::UnlockIdleReward, FeaturesType::UnlockSevenDaysQuest,
                              FeaturesType::UnlockPrivilegeCard});
    auto setup = Bar().SetupAsync({0}, {});
    EXPECT_TRUE(ShownInView("btn_seven_quest"));
    EXPECT_TRUE(ShownInView("btn_privilege_card"));
    EXPECT_FLOAT_EQ(Bar().uiEffectBtnIdleReward->toneIntensity(), 0);

    // Empty links open their popup index with the empty state; a filled one is called; a
    // throwing one is logged and the bar stays usable.
    int chapterRewards = 0;
    // The links are global and this one refers to a local of the test; the fixture's TearDown
    // resets them.
    Links::showChapterRewardPopup = [&] { ++chapterRewards; };
    Links::openPrivilegeCardPopup = [] { throw std::runtime_error("no cards today"); };
    popups->shown.clear();
    platform::ConsoleCapture capture;
    for (const char* name :
         {"btn_drawer", "btn_idle_reward", "btn_seven_quest", "btn_chapter_reward", "btn_privilege_card"})
        TapView(name);
    // Five taps give three popups: the drawer, idle reward and seven-day quest links are empty and
    // fall back to their index, while the chapter reward and privilege card taps go to the links
    // set above.
    ASSERT_EQ(popups->shown.size(), 3u);
    EXPECT_EQ(popups->shown[0].index, PopupIndex::Drawer);
    EXPECT_EQ(popups->shown[1].index, PopupIndex::IdleReward);
    EXPECT_EQ(popups->shown[2].index, PopupIndex::SevenDayQuest);
    EXPECT_EQ(chapterRewards, 1);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error,
                                 "ContainerButtons: opening PrivilegeCard failed: no cards today"));
    TapView("btn_chapter_reward");
    EXPECT_EQ(chapterRewards, 2);
}

TEST_F(ContainerButtonsTest, TheAnnouncementDataIsTakenFromTheButtonsAtTheFirstRead) {
    Open();
    // The first read builds the data from the button as it stands. The feature is still locked
    // here, so the icon and position come from a hidden button.
    const auto& pack = Bar().GetFeatureChapterPackProvider();
    EXPECT_EQ(pack.name, "Chapter Pack");
    EXPECT_EQ(pack.endIconSize.x, 175);
    EXPECT_EQ(pack.startIconSize.x, 256);
    ASSERT_NE(pack.icon, nullptr);
    EXPECT_EQ(pack.icon->name, "icon_campaign_chapter_pack");
    const auto at = InView("btn_chapter_pack").transform().position();
    EXPECT_EQ(pack.targetWorldPosition.x, at.x);
    EXPECT_EQ(Bar().GetIdleRewardProvider().endIconSize.y, 234);
    EXPECT_EQ(Bar().GetFeatureSevenDayQuestProvider().name, "Seven Day Quest");
    EXPECT_EQ(Bar().GetFeatureSevenDayQuestProvider().endIconSize.x, 180);
    EXPECT_EQ(Bar().GetFeaturePrivilegeProvider().name, "Privilege Card");
    // Kept: a later read gives the first one's target even when the button moved.
    InView("btn_chapter_pack").transform().SetPosition({0, 0, 0});
    // Data built anew at this point would carry the moved button's x of 0.
    EXPECT_EQ(Bar().GetFeatureChapterPackProvider().targetWorldPosition.x, at.x);
}

TEST_F(ContainerButtonsTest, TheCountdownStepsFromDaysToHoursToMinutesAndTheButtonGoesAtTheEnd) {
    using Quendar::Core::TickSpan;
    // Both links and `pass` share this one value, so the bar sees the pack run down in step with
    // the clock.
    TickSpan left = hours(25);
    Links::hasChapterPacks = [&] { return left > TickSpan::zero(); };
    Links::packLeastRemainingTime = [&] { return left; };
    // The meta clock ticks once a second.
    const auto pass = [&](TickSpan span) {
        for (TickSpan s{}; s < span; s += seconds(1)) {
            // Lowered before the tick, so a listener that the tick runs already reads the new
            // remaining time; the floor keeps an ended pack at zero.
            left = std::max(left - seconds(1), TickSpan::zero());
            Clock::Instance().Tick(seconds(1));
            platform::FrameLoop::Main().RunFrames(1, 0.0);  // the re-evaluation waits a frame
        }
    };
    Features::ActiveFeatures({FeaturesType::UnlockChapterPack});
    Open();
    ASSERT_TRUE(ShownInView("btn_chapter_pack"));
    const auto* timer = Bar().timerChapterPack;
    EXPECT_EQ(timer->timeFormat, RetentionLayer::Timers::TimeFormats::Days);
    const std::string days = Countdown();

    pass(hours(1));  // exactly a day left: not yet due
    EXPECT_EQ(timer->timeFormat, RetentionLayer::Timers::TimeFormats::Days);
    // The clock entry runs for the part beyond the whole day plus one second. From 25 hours that
    // is 1 hour and 1 second, so the form changes at tick 3601, with 23:59:59 left.
    pass(seconds(1));  // one second past the whole day: the hours form
    EXPECT_EQ(timer->timeFormat, RetentionLayer::Timers::TimeFormats::Hours);
    Step(70);  // the running widget's next tick writes the new form
    EXPECT_NE(Countdown(), days);
    EXPECT_EQ(Countdown().back(), 'H');
    // From 23:59:59, 22 hours leave 1:59:59, which is still the hours form; the next hour leaves
    // 0:59:59 and brings the minutes form.
    for (int h = 0; h < 22; ++h) pass(hours(1));
    EXPECT_EQ(timer->timeFormat, RetentionLayer::Timers::TimeFormats::Hours);
    pass(hours(1));  // under an hour left
    EXPECT_EQ(timer->timeFormat,
              RetentionLayer::Timers::TimeFormats::Minutes | RetentionLayer::Timers::TimeFormats::Seconds);
    // `pass` takes its span by value, which matters here: the loop lowers `left` itself, and a
    // reference to it would stop the loop about halfway. At zero the button still shows, because
    // the entry has its extra second to go.
    pass(left);
    EXPECT_TRUE(ShownInView("btn_chapter_pack"));
    // The last second triggers the re-evaluation that finds hasChapterPacks false and hides the
    // button.
    pass(seconds(1));
    EXPECT_FALSE(ShownInView("btn_chapter_pack"));
}

TEST_F(ContainerButtonsTest, ExactlyOneDayIsTheHoursFormAndTwoPacksFollowTheShorter) {
    using Quendar::Core::TickSpan;
    // At setup exactly 24 hours already counts as hours, while a countdown coming from 25 hours
    // still shows days at that point, because the form is chosen only when the bar evaluates.
    std::vector<TickSpan> packs{hours(24)};
    Links::hasChapterPacks = [&] { return !packs.empty(); };
    // Dereferences the minimum, so it may be asked only while there are packs, which is what
    // hasChapterPacks tells.
    Links::packLeastRemainingTime = [&] { return *std::min_element(packs.begin(), packs.end()); };
    Features::ActiveFeatures({FeaturesType::UnlockChapterPack});
    Open();
    EXPECT_EQ(Bar().timerChapterPack->timeFormat, RetentionLayer::Timers::TimeFormats::Hours);
    packs = {hours(50), hours(3) + std::chrono::minutes(20)};
    auto again = Bar().SetupAsync({0}, {});
    // The 50 hours alone would give the days form; the shorter pack of 3:20 decides.
    EXPECT_EQ(Bar().timerChapterPack->timeFormat, RetentionLayer::Timers::TimeFormats::Hours);
    // 3:20 is 20 minutes past a whole hour, and the extra second puts the change just below 3
    // hours.
    EXPECT_EQ(Clock::Instance().GetCurrentTime(ContainerButtons::CHAPTER_PACK_TIMER_KEY),
              std::chrono::minutes(20) + seconds(1));
    // Hidden: the listener goes, the widget keeps running.
    auto hidden = Bar().HideAsync({});
    // The clock answers max once nothing is listed under the key.
    EXPECT_EQ(Clock::Instance().GetCurrentTime(ContainerButtons::CHAPTER_PACK_TIMER_KEY), TickSpan::max());
}

}  // namespace
}  // namespace Game::MetaUI::Home

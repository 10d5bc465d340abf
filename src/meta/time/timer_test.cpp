#include "meta/time/timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/singletons/static_disposer.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/testing/meta_start_fixture.h"
#include "meta/testing/wallet_fixture.h"
#include "meta/time/timers_api.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/testing/temp_folder.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/services/settings/settings_api.h"

namespace Game::RetentionLayer::Timers {
namespace {

using namespace std::chrono_literals;
using Quendar::Core::DateTime;

constexpr TickSpan kSecond = 1s;

class TimerTest : public Testing::WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        Timers::Initialize();
    }
    Timer& clock() { return Timer::Instance(); }
    // One tick of the clock, the device time moving with it.
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            device.Advance(kSecond);
            clock().Tick(Timer::TickInterval);
        }
    }
    // The store's writes so far, every waiting save written first (only the clock saves here).
    int Writes() {
        queue->Flush();
        return store->WriteCount();
    }
};

// Each case registers countdowns on a fresh clock and ticks it; `log` collects what ran.
struct CountdownCase {
    const char* name;
    std::function<void(Timer&, std::vector<std::string>&)> arrange;
    int ticks;
    std::vector<std::string> expected;
};

TEST_F(TimerTest, CountdownsFinishAsRegisteredReplacedAndRemovedDuringATick) {
    const std::vector<CountdownCase> cases = {
        {"a zero span fires on the next tick",
         [](Timer& t, auto& log) {
             EXPECT_EQ(t.RegisterListener("a", {0s, [&] { log.push_back("a"); }}), "a");
         },
         1,
         {"a"}},
        {"a negative span is refused",
         [](Timer& t, auto& log) {
             EXPECT_EQ(t.RegisterListener("a", {-kSecond, [&] { log.push_back("a"); }}), "");
             EXPECT_EQ(t.GetCurrentTime("a"), TickSpan::max());
         },
         3,
         {}},
        {"replacing a key drops the old finish",
         [](Timer& t, auto& log) {
             t.RegisterListener("a", {1s, [&] { log.push_back("old"); }});
             t.RegisterListener("a", {2s, [&] { log.push_back("new"); }});
         },
         3,
         {"new"}},
        {"a finish that registers its own key loses it",
         [](Timer& t, auto& log) {
             t.RegisterListener("a", {1s, [&t, &log] {
                                          log.push_back("a");
                                          t.RegisterListener("a", {1s, [&] { log.push_back("again"); }});
                                      }});
         },
         3,
         {"a"}},
        {"a key registered during a tick counts from the next",
         [](Timer& t, auto& log) {
             t.RegisterListener("a", {1s, [&t, &log] {
                                          log.push_back("a");
                                          t.RegisterListener("b", {1s, [&] { log.push_back("b"); }});
                                      }});
         },
         2,
         {"a", "b"}},
        {"of two expiring, the first unregistering the second stops it",
         [](Timer& t, auto& log) {
             t.RegisterListener("a", {1s, [&t, &log] {
                                          log.push_back("a");
                                          t.UnregisterListener("b");
                                      }});
             t.RegisterListener("b", {1s, [&] { log.push_back("b"); }});
         },
         2,
         {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Timer::ResetForTesting();
        std::vector<std::string> log;
        c.arrange(clock(), log);
        Tick(c.ticks);
        EXPECT_EQ(log, c.expected);
    }
    // The key registered during the tick had a second left after it.
    Timer::ResetForTesting();
    std::vector<std::string> log;
    clock().RegisterListener("a", {1s, [&] {
                                       clock().RegisterListener("b", {1s, [&] { log.push_back("b"); }});
                                   }});
    Tick();
    EXPECT_EQ(clock().GetCurrentTime("b"), 1s);
    EXPECT_EQ(clock().GetCurrentTime(""), TickSpan::zero());
    EXPECT_EQ(clock().GetCurrentTime("unknown"), TickSpan::max());
}

TEST_F(TimerTest, AnIntervalTaskEndsOneCycleATickAndAFailingTaskEndsOnlyThatTicksPass) {
    int cycles = 0, updates = 0, later = 0;
    // Elapsed two cycles already: one ends now, the next a tick later.
    clock().RegisterIntervalTask("a", std::make_shared<IntervalTask>(
                                          "a", 2s, [&](TickSpan) { ++updates; }, [&] { ++cycles; }, 3s));
    clock().RegisterIntervalTask(
        "b", std::make_shared<IntervalTask>("b", 10s, nullptr, [] {}));  // no update action
    clock().RegisterIntervalTask("c", std::make_shared<IntervalTask>(
                                          "c", 1s, [&](TickSpan) {}, [&] { ++later; }));
    int finished = 0;
    clock().RegisterListener("x", {0s, [&] { ++finished; }});
    platform::ConsoleCapture capture;
    Tick();
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(later, 0);     // after the failing task: skipped this tick
    EXPECT_EQ(finished, 1);  // the countdowns still ran
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Exception).size(), 1u);
    EXPECT_EQ(clock().GetIntervalTask("a")->timeElapsed, 2s);
    clock().UnregisterIntervalTask("b");
    Tick();
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(clock().GetIntervalTask("a")->timeElapsed, 1s);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(clock().GetIntervalTask("b"), nullptr);
}

TEST_F(TimerTest, TheDayRollsOnceATickUntilItsSpanIsPositiveAndAFreshRecordSavesOnce) {
    // A fresh record: both dates the minimum date, so the clock rolls on every tick.
    const int before = Writes();
    clock().StartTimer();
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_EQ(Writes() - before, 1);
    }
    EXPECT_LT(clock().NewDayTime, TickSpan::zero());
    EXPECT_EQ(Timers::GetNextDayDate(), DateTime::FromUtc(2025, 6, 2));
    EXPECT_EQ(Timers::GetNextWeekDate(), DateTime::FromUtc(2025, 6, 2, 10, 0, 3));  // Monday, time kept
    EXPECT_EQ(clock().NextDay().Value(), DateTime::FromUtc(2025, 6, 2));
    EXPECT_EQ(clock().NextWeek().Value(), DateTime::FromUtc(2025, 6, 8));
    // The live week date follows the seconds (the next Monday keeps the time of day); only a
    // new calendar date is written.

    // The next start counts from the stored dates: 14 hours to midnight.
    Timer::ResetForTesting();
    device.Set(DateTime::FromUtc(2025, 6, 1, 10));
    clock().StartTimer();
    EXPECT_EQ(clock().NewDayTime, 14h);
    const int settled = Writes();
    Tick();
    EXPECT_EQ(Writes(), settled);

    // A resume after a pause of three days: the first ticks roll, once each, until positive.
    device.Advance(72h);
    clock().Application_OnResume(72h);
    int rolls = 0;
    for (int i = 0; i < 5; ++i) {
        const auto span = clock().NewDayTime;
        Tick();
        if (clock().NewDayTime > span) ++rolls;
    }
    EXPECT_EQ(rolls, 3);
    EXPECT_GT(clock().NewDayTime, TickSpan::zero());
    EXPECT_EQ(Timers::GetNextDayDate(), DateTime::FromUtc(2025, 6, 5));
}

TEST_F(TimerTest, ResumeShrinksOnlyTheDaySpansAndTellsItsSubscribers) {
    clock().StartTimer();
    Tick();  // the fresh record settles on real dates
    Timer::ResetForTesting();
    clock().StartTimer();
    const auto day = clock().NewDayTime;
    clock().RegisterListener("a", {10s, [] {}});
    auto task = std::make_shared<IntervalTask>(
        "t", 100s, [](TickSpan) {}, [] {});
    clock().RegisterIntervalTask("t", task);
    std::vector<TickSpan> resumed;
    auto subscription = clock().OnResume().Subscribe([&](TickSpan d) { resumed.push_back(d); });
    clock().Application_OnResume(25min);
    EXPECT_EQ(clock().NewDayTime, day - 25min);
    EXPECT_EQ(clock().GetCurrentTime("a"), 10s);
    EXPECT_EQ(task->timeElapsed, 0s);
    EXPECT_EQ(resumed, std::vector<TickSpan>{25min});
    clock().Dispose();  // drops the subscribers
    clock().Application_OnResume(1min);
    EXPECT_EQ(resumed.size(), 1u);
}

TEST_F(TimerTest, AMondayRolloverStoresNowAndAnOffsetMovesNowAndTheEndOfTheDay) {
    EXPECT_EQ(Timer::GetNextWeekday(DateTime::FromUtc(2025, 6, 2, 7), 1), DateTime::FromUtc(2025, 6, 2, 7));
    EXPECT_EQ(Timer::GetNextWeekday(DateTime::FromUtc(2025, 6, 3, 7), 1), DateTime::FromUtc(2025, 6, 9, 7));
    EXPECT_EQ(Timer::GetNextWeekday(DateTime::FromUtc(2025, 6, 1, 7), 0), DateTime::FromUtc(2025, 6, 1, 7));

    device.Set(DateTime::FromUtc(2025, 6, 2, 9));  // a Monday
    clock().StartTimer();
    clock().Tick(Timer::TickInterval);
    EXPECT_EQ(Timers::GetNextWeekDate(), DateTime::FromUtc(2025, 6, 2, 9));
    // The next start rolls the week over at its first tick.
    Timer::ResetForTesting();
    device.Set(DateTime::FromUtc(2025, 6, 2, 9, 0, 5));
    clock().StartTimer();
    const auto week = clock().NewWeekTime;
    clock().Tick(Timer::TickInterval);
    EXPECT_GT(clock().NewWeekTime, week);

    Timer::ResetForTesting();
    device.Set(DateTime::FromUtc(2025, 6, 1, 23, 30));
    EXPECT_EQ(Timer::GetToEndOfTheDayTimeSpan(), 30min);
    std::vector<TickSpan> resumed;
    auto subscription = clock().OnResume().Subscribe([&](TickSpan d) { resumed.push_back(d); });
    Timer::OffSetTimeByHour(1);
    EXPECT_EQ(clock().Now(), DateTime::FromUtc(2025, 6, 2, 0, 30));
    EXPECT_EQ(Timer::GetToEndOfTheDayTimeSpan(), 23h + 30min);
    EXPECT_EQ(resumed, std::vector<TickSpan>{1h});
}

TEST_F(TimerTest, AtTheEndOfTheDateRangeARolloverIsSkippedAndSaidOnce) {
    struct Case {
        const char* name;
        DateTime now;
        DateTime nextDay;  // stored after the ticks (the minimum date when the day was skipped)
        bool weekRolled;
        size_t errors;
    };
    const DateTime none = DateTime::MinValue;
    // 9999-12-31 is a Friday: a week from Christmas Eve is still in range, a week from the
    // 30th is not, and the last second has neither a next day nor a next week.
    const Case cases[] = {
        {"the last second", DateTime::FromUtc(9999, 12, 31, 23, 59, 59), none, false, 1},
        {"the day before", DateTime::FromUtc(9999, 12, 30, 12), DateTime::FromUtc(9999, 12, 31), false, 1},
        {"a week before", DateTime::FromUtc(9999, 12, 24, 12), DateTime::FromUtc(9999, 12, 25), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Timer::ResetForTesting();
        Timers::OverwriteData(std::make_shared<Game::RetentionLayer::Timers::Data>());
        device.Set(c.now);  // the device clock stands still, as with --device-time
        platform::ConsoleCapture capture;
        clock().StartTimer();
        for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(clock().Tick(Timer::TickInterval));
        EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error).size(), c.errors);
        EXPECT_EQ(Timers::GetNextDayDate(), c.nextDay);
        EXPECT_EQ(clock().NextDay().Value(), c.nextDay);
        EXPECT_EQ(Timers::GetNextWeekDate() != none, c.weekRolled);
    }
    // A countdown whose action fails is logged and the tick goes on to the next.
    Timer::ResetForTesting();
    device.Set(DateTime::FromUtc(2025, 6, 1, 10));
    int later = 0;
    clock().RegisterListener("a",
                             {0s, [] { platform::Throw(platform::ExceptionKind::InvalidOperation, "no"); }});
    clock().RegisterListener("b", {0s, [&] { ++later; }});
    platform::ConsoleCapture capture;
    EXPECT_NO_THROW(Tick());
    EXPECT_EQ(later, 1);
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Exception).size(), 1u);
    EXPECT_EQ(clock().GetCurrentTime("a"), TickSpan::max());
}

// The run's screens count down on this clock through their port: the stage-event hint's five
// seconds run out on the fifth tick, once, and an unregistered countdown never runs.
TEST_F(TimerTest, TheRunsScreensCountdownsRunOnTheClockThroughTheirPort) {
    Api::SharedTimerPort port;
    int hints = 0;
    port.RegisterListener("StageEventSpaceOutTimer", 5.0, [&hints] { ++hints; });
    Tick(4);
    EXPECT_EQ(hints, 0);
    Tick();
    EXPECT_EQ(hints, 1);
    Tick(6);
    EXPECT_EQ(hints, 1);
    port.RegisterListener("StageEventSpaceOutTimer", 5.0, [&hints] { ++hints; });
    Tick(2);
    port.UnregisterListener("StageEventSpaceOutTimer");
    Tick(6);
    EXPECT_EQ(hints, 1);
}

// The clock on the real frame loop, through the meta start-up.
class TimerFrameLoopTest : public Testing::MetaStartFixture {
protected:
    void SetUp() override {
        MetaStartFixture::SetUp();
        device.FollowFrameLoop(true);
    }
};

TEST_F(TimerFrameLoopTest, TicksOnceASecondOfRealTimeAcrossStartUpsPausesAndTheExit) {
    Api::RuntimeApi::Initialize();
    Api::RuntimeApi::Initialize();
    auto& loop = platform::FrameLoop::Main();
    int ticks = 0;
    auto& timer = Timer::Instance();
    timer.RegisterIntervalTask("count", std::make_shared<IntervalTask>(
                                            "count", 1h, [&](TickSpan) { ++ticks; }, [] {}));
    loop.RunFrames(60, 1.0 / 60);
    EXPECT_EQ(ticks, 1);
    loop.RunFrames(60, 1.0 / 60);
    EXPECT_EQ(ticks, 2);
    loop.Step(5);  // a long frame: one tick
    EXPECT_EQ(ticks, 3);

    std::vector<TickSpan> resumed;
    auto subscription = timer.OnResume().Subscribe([&](TickSpan d) { resumed.push_back(d); });
    loop.SetPaused(true);
    device.Advance(25min);
    loop.SetPaused(false);
    EXPECT_EQ(resumed, std::vector<TickSpan>{25min});

    loop.RunQuitPath();
    loop.RunFrames(120, 1.0 / 60);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace Game::RetentionLayer::Timers

/*
 * Tests the game pause and the duration texts. The pause tests plug in a fake tween through the
 * factory, move it by hand and read the resulting platform time scale, so no real time has to
 * pass. Static state is shared by the whole process, so the fixture resets it before and after
 * each pause test. The timer tests are tables of durations and display flags, where nullopt marks
 * a combination that has no text.
 */
#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/singletons/static_disposer.h"
#include "core/time/g_time.h"
#include "core/time/timer_utility.h"
#include "platform/frame_loop.h"

namespace Quendar::Core {
namespace {

// A stand-in for the tween library: records calls and plays the ease when told.
struct FakeTween : platform::IPauseTween {
    platform::PauseTweenSpec spec;
    std::optional<float> start;
    bool alive = true, playing = false;
    int restarts = 0;
    explicit FakeTween(platform::PauseTweenSpec s) : spec(std::move(s)) {}
    void Restart() override {
        // Asked for once, at the first Restart; replays ease from the same value.
        if (!start) start = spec.getStart();
        ++restarts;
        playing = true;
        spec.setValue(*start);
    }
    void Pause() override { playing = false; }
    void Kill() override {
        alive = playing = false;
        if (killed) *killed = true;
    }
    // Points to a flag outside the tween, because GTime destroys the tween right after Kill and
    // the test reads the result later.
    bool* killed = nullptr;
    bool IsAlive() const override { return alive; }
    void Progress(float p) {
        // Quadratic ease-in: p is the elapsed share from 0 to 1, and a stopped tween ignores it.
        if (playing) spec.setValue(*start + (spec.endValue - *start) * p * p);
    }
};

class GTimeTest : public ::testing::Test {
protected:
    // The resets come before Initialize, so the disposer list holds only the entry this test
    // registers.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        StaticDisposer::ResetForTesting();
        GTime::ResetForTesting();
        platform::SetPauseTweenFactory([this](platform::PauseTweenSpec spec) {
            auto t = std::make_unique<FakeTween>(std::move(spec));
            // Ownership goes to GTime; this raw pointer is valid only until GTime drops the tween.
            tween = t.get();
            return t;
        });
        GTime::Initialize();
    }
    void TearDown() override {
        GTime::ResetForTesting();
        // The factory captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        platform::SetPauseTweenFactory(nullptr);
        StaticDisposer::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    static double Scale() { return platform::Time::timeScale(); }
    FakeTween* tween = nullptr;
};

TEST_F(GTimeTest, PausesDoNotNest) {
    GTime::Unpause();  // nothing to end
    EXPECT_FALSE(GTime::IsPaused());
    EXPECT_EQ(tween, nullptr);

    GTime::Pause();
    ASSERT_NE(tween, nullptr);
    tween->Progress(0.5f);
    // 1 + (0 - 1) * 0.5 * 0.5 = 0.75.
    EXPECT_DOUBLE_EQ(Scale(), 0.75);  // in-quad from 1 toward 0
    GTime::Pause();
    // The second Pause returned early; a restart would have begun the ease again.
    EXPECT_EQ(tween->restarts, 1);
    tween->Progress(1);
    EXPECT_DOUBLE_EQ(Scale(), 0);
    GTime::Unpause();
    EXPECT_FALSE(GTime::IsPaused());
    EXPECT_DOUBLE_EQ(Scale(), 1);
    EXPECT_FALSE(tween->playing);
    GTime::Unpause();
    EXPECT_DOUBLE_EQ(Scale(), 1);

    GTime::Pause();  // the same tween replays
    EXPECT_EQ(tween->restarts, 2);
}

TEST_F(GTimeTest, SetTimeScaleDuringAPauseBecomesTheTarget) {
    GTime::Pause();
    GTime::SetTimeScale(2);
    EXPECT_DOUBLE_EQ(Scale(), 2);
    // Setting a scale lets the game run at that speed but does not end the pause.
    EXPECT_TRUE(GTime::IsPaused());
    tween->Progress(0.9f);  // the ease was stopped
    EXPECT_DOUBLE_EQ(Scale(), 2);
    GTime::Unpause();
    EXPECT_DOUBLE_EQ(Scale(), 2);
}

TEST_F(GTimeTest, QuitKillsTheTween) {
    EXPECT_EQ(StaticDisposer::InstancesDisposer().size(), 1u);  // one disposer per Initialize
    GTime::Pause();
    bool killed = false;
    // Set after Pause, because the tween does not exist before it.
    tween->killed = &killed;
    platform::FrameLoop::Main().RunQuitPath();
    EXPECT_TRUE(killed);
    GTime::Pause();  // a new tween after quit
}

TEST(TimerUtilityTest, ClockTexts) {
    struct Case {
        float t;
        bool h, m, s, ms, d;
        std::optional<std::string> text;
    };
    // 3725 s is 1 h 2 min 5 s, and 90061 s is one day plus 1 h 1 min 1 s. Without the day flag
    // that day goes into the hours, giving 25. Hours and minutes without seconds have a text only
    // when the day flag is set, and below one day that text is the full clock with seconds.
    const Case cases[] = {
        {3725, true, true, true, false, false, "01:02:05"},
        {90061, true, true, true, false, true, "1D:01:01:01"},
        {90061, true, true, true, true, true, "1D:01:01:01"},
        {3725, true, true, true, false, true, "01:02:05"},  // less than a day
        {90061, true, true, true, false, false, "25:01:01"},
        {65, false, true, true, false, false, "01:05"},
        {65, true, false, true, false, false, std::nullopt},
        {65.25f, true, true, true, true, false, "00:01:05.25"},
        {65.5f, false, true, true, true, false, "01:05.50"},
        {5.75f, false, false, true, true, false, "05.75"},
        {5.75f, false, false, true, false, false, "05"},
        {90061, true, true, false, false, true, "1D:01:01"},
        {3725, true, true, false, false, true, "01:02:05"},
        {3725, true, true, false, false, false, std::nullopt},
        {0, false, false, false, false, false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimerUtility::FloatToTimeString(c.t, c.h, c.m, c.s, c.ms, c.d), c.text)
            << c.t << " " << c.h << c.m << c.s << c.ms << c.d;
}

TEST(TimerUtilityTest, RequirementTextsAndParsing) {
    struct Case {
        float t;
        bool h, m, s, d;
        std::optional<std::string> text;
    };
    // 90000 s with the day flag leaves 3600 s after the day is split off, but the day itself is
    // printed only when seconds are shown too, hence "01H 00m".
    const Case cases[] = {
        {3725, true, true, false, false, "01H 02m"},       {90000, true, true, false, true, "01H 00m"},
        {90061, true, true, true, true, "1D:01H 01m 01s"}, {3725, true, true, true, false, "01H 02m 05s"},
        {65, false, true, true, false, "01m 05s"},         {65, false, false, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerUtility::FloatToTimeRequired(c.t, c.h, c.m, c.s, c.d), c.text) << c.t;
        // Same text as above, except that a combination without a text gives an empty string
        // instead of nullopt.
        EXPECT_EQ(TimerUtility::ToTimeRequired(c.t, c.h, c.m, c.s, c.d), c.text.value_or(""));
    }
    // 3600 + 120 + 3 + 500 / 1000 = 3723.5.
    EXPECT_FLOAT_EQ(TimerUtility::TimeStringToFloat("01:02:03:500"), 3723.5f);
    EXPECT_FLOAT_EQ(TimerUtility::TimeStringToFloat("01:xx:03:500"), 3603.5f);
    // Only the total length of 12 is checked, so three parts pass: 1 * 3600 + 0 * 60 + 30.
    EXPECT_FLOAT_EQ(TimerUtility::TimeStringToFloat("000001:00:30"), 3630.0f);  // a missing part adds nothing
    // 11 and 13 characters, one on each side of the accepted length.
    for (const char* bad : {"01:02:03:50", "01:02:03:5000"}) {
        try {
            TimerUtility::TimeStringToFloat(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_STREQ(
                e.what(),
                "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
        }
    }
}

}  // namespace
}  // namespace Quendar::Core

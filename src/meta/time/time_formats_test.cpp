/*
 * Checks the two text forms against tables of inputs, then drives a TimerCountdown on a scene node
 * through simulated frames and reads back its label. The fixture gives each countdown test a fresh
 * node, label and countdown, and its Seconds helper records the label after every 60 frames. The
 * expected texts therefore pin both the formatting and the tick on which a count changes,
 * completes or stops.
 */
#include "meta/time/time_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/time/timer_countdown.h"
#include "platform/scene/game_object.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace Game::RetentionLayer::Timers {
namespace {

using namespace std::chrono_literals;
using F = TimeFormats;
using Quendar::Core::TickSpan;

TEST(TimeFormatsTest, TheSpanFormAndTheNumberForm) {
    struct Case {
        TickSpan span;
        TimeFormats format;
        const char* text;
    };
    const std::vector<Case> spans = {
        {24h + 2h + 3min + 4s, F::Hours | F::Minutes | F::Seconds, "1D 02:03:04"},
        {1h + 2min + 5s, F::Minutes | F::Seconds, "02:05"},
        {48h, F::None, "2D"},
        {std::chrono::milliseconds(7250), F::Seconds | F::Milliseconds, "07.250"},
        {25h, F::Hours | F::Minutes, "1D 01:00"},
        {25h, F::None, "1D"},
        {48h, F::Days, "2D"},  // Days is not read by this form
        {-1min, F::Minutes, "-01"},
        {-25h - 1min, F::Hours | F::Minutes, "-01:-01"},  // no day part for a negative span
        {TickSpan::zero(), F::Minutes | F::Seconds, "00:00"},
    };
    for (const auto& c : spans)
        EXPECT_EQ(TimeFormatsExtensions::ToFormattedTimeInSeconds(c.span, c.format), c.text) << c.text;

    struct Number {
        float seconds;
        TimeFormats format;
        const char* text;
    };
    // The last row has no whole day in 3000 s, so the Days flag adds no text and 3000 / 60 gives a
    // bare "50".
    const std::vector<Number> numbers = {
        {90000, F::Days | F::Hours | F::Minutes | F::Seconds, "2D:01:00:00"},  // a day of 43200 s
        {90000, F::Hours | F::Minutes | F::Seconds, "25:00:00"},
        {1.5f, F::Seconds | F::Milliseconds, "01.51"},  // the remainder of hundredths by 99
        {3000, F::Days | F::Minutes, "50"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(TimeFormatsExtensions::ToFormattedTimeInSeconds(c.seconds, c.format), c.text) << c.text;

    // One shared bit is enough: 10 and 18 have 2 in common, while 8 and 18 in the next check share
    // nothing.
    EXPECT_TRUE(TimeFormatsExtensions::HasFlagFast(F::Hours | F::Seconds, F::Seconds | F::Days));
    EXPECT_FALSE(TimeFormatsExtensions::HasFlagFast(F::Hours, F::Seconds | F::Days));
}

class TimerCountdownTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        node = Node("Timer", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 40});
        label = node->AddComponent<platform::Text>();
        countdown = node->AddComponent<TimerCountdown>();
        countdown->SetLabel(label);
        // Milliseconds are shown so that the half second of a fractional start stays visible in
        // the label.
        countdown->UpdateTimeFormat(F::Seconds | F::Milliseconds);
    }
    // The label after each of `seconds` seconds of frames at 60 Hz.
    std::vector<std::string> Seconds(int seconds) {
        std::vector<std::string> texts;
        for (int i = 0; i < seconds; ++i) {
            Step(60);
            texts.push_back(label->text());
        }
        return texts;
    }
    platform::GameObject* node = nullptr;
    platform::Text* label = nullptr;
    TimerCountdown* countdown = nullptr;
};

TEST_F(TimerCountdownTest, CountsDownAndUpThenCompletesEveryTickUntilStopped) {
    int completed = 0;
    countdown->StartTime(0, 0, [&] { ++completed; });
    EXPECT_EQ(label->text(), "00.00");  // "{0:00}": at least two digits
    // A count that starts at zero is already at its end, so each of the three ticks completes and
    // none subtracts.
    Seconds(3);
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(countdown->TryStopTime());
    // The first stop dropped the stream, so a second one finds nothing running and reports false.
    EXPECT_FALSE(countdown->TryStopTime());
    Seconds(1);
    EXPECT_EQ(completed, 3);

    completed = 0;
    countdown->StartTime(10, 2.5f, [&] { ++completed; });
    EXPECT_EQ(label->text(), "02.500");
    // Whole seconds come off 2.5 s, and the end is tested before the subtraction. At 0.5 s the
    // count is still above zero, so the third tick takes it to -0.5 s: the seconds cut to "00" and
    // the milliseconds keep the sign. Completion waits for the fourth tick.
    EXPECT_EQ(Seconds(3), (std::vector<std::string>{"01.500", "00.500", "00.-500"}));
    EXPECT_EQ(completed, 0);
    Seconds(1);
    EXPECT_EQ(completed, 1);

    completed = 0;
    countdown->UpdateTimeFormat(F::Seconds);
    countdown->StartTimeUp(5, 3, [&] { ++completed; });  // replaces the running count
    EXPECT_EQ(label->text(), "03");
    EXPECT_EQ(Seconds(2), (std::vector<std::string>{"04", "05"}));
    EXPECT_EQ(completed, 0);
    // The label reached the maximum of 5 on the second tick, so only these two later ticks run the
    // completion.
    Seconds(2);
    EXPECT_EQ(completed, 2);
}

TEST_F(TimerCountdownTest, APrefixSuffixOrFormatChangeShowsAtTheNextTickAndTheNodeEndsTheCount) {
    countdown->UpdateTimeFormat(F::Minutes | F::Seconds);
    countdown->StartTime(90s, {});
    EXPECT_EQ(label->text(), "01:30");
    countdown->UpdatePrefix("in ");
    countdown->UpdateSuffix("!");
    countdown->UpdateTimeFormat(F::Seconds);
    EXPECT_EQ(label->text(), "01:30");
    // The tick takes 90 s to 89 s, and without the minutes the seconds part is still reduced by
    // 60, which leaves 29.
    EXPECT_EQ(Seconds(1), std::vector<std::string>{"in 29!"});

    int completed = 0;
    countdown->StartTime(0, 0, [&] { ++completed; });
    platform::GameObject::Destroy(node);
    // 200 frames are more than three seconds, long enough for a zero count to have completed
    // several times had it outlived its node.
    Step(200);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace Game::RetentionLayer::Timers

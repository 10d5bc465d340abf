/*
 * Runs Timeout against a polled flag, ready values and failing tasks, on a frame loop stepped by a
 * fixed amount. The main test is a table of cases that fixes both the outcome and the exact frame
 * in which it arrives, then checks the state of the source and that no wait stays in the
 * scheduler. The other test covers tasks that end by themselves well within the limit.
 */
#include "platform/tasks/timeout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/frame_loop.h"

namespace platform {
namespace {

class TimeoutTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
};

enum class Outcome { Taken, TimedOut, Canceled };

// Reads the flag through the pointer whenever the condition is checked, so the bool must outlive
// the wait.
Task<> WaitForItem(const bool* queued, CancellationToken token) {
    std::function<bool()> ready = [queued] { return *queued; };
    auto wait = WaitUntil(std::move(ready), std::move(token));
    co_await wait;
}

// Three seconds of scaled time for an item, in frames of an eighth of a second of real time.
TEST_F(TimeoutTest, TakesAnItemInTimeTimesOutOnScaledTimeAndPassesOuterCancellation) {
    struct Case {
        const char* name;
        double timeScale;
        int itemAtFrame;    // -1: none comes
        int cancelAtFrame;  // -1: the outer token stays live
        Outcome outcome;
        int endFrame;
    };
    const Case cases[] = {
        {"an item at 2.875 s is taken", 1, 23, -1, Outcome::Taken, 23},
        {"none: the time-out after 3 s", 1, -1, -1, Outcome::TimedOut, 24},
        {"none at time scale 2: half the frames", 2, -1, -1, Outcome::TimedOut, 12},
        {"an item at 3 s is too late", 1, 24, -1, Outcome::TimedOut, 24},
        {"an outer cancellation is no time-out", 1, -1, 4, Outcome::Canceled, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::ResetForTesting();
        auto& loop = FrameLoop::Main();
        loop.SetTimeScale(c.timeScale);
        bool queued = false;
        CancellationTokenSource outer;
        auto source = CancellationTokenSource::CreateLinkedTokenSource({outer.Token()});
        // Counted before Timeout starts its waits, so an equal count at the end means that they
        // are gone.
        const size_t idle = loop.GetScheduler().PendingCount();
        auto timed = Timeout(WaitForItem(&queued, source.Token()), 3.0, Scheduler::Clock::Scaled, source);
        int frame = 0;
        // The cap of 60 frames, well above the latest expected end at 24, turns a time-out that
        // never comes into a failed assertion instead of a hang.
        while (!timed.IsCompleted() && frame < 60) {
            ++frame;
            // Set before the frame runs, so the frame of that number already sees it. Frame 23
            // ends at 23 * 0.125 = 2.875 s, in time; frame 24 ends at 3 s, where the time-out is
            // expected to win the tie.
            if (frame == c.itemAtFrame) queued = true;
            if (frame == c.cancelAtFrame) outer.Cancel();
            // At time scale 2 a frame adds 0.25 s of scaled time, so 3 s are reached after 12
            // frames instead of 24.
            loop.RunFrames(1, 0.125);
        }
        ASSERT_TRUE(timed.IsCompleted());
        EXPECT_EQ(frame, c.endFrame);
        Outcome got = Outcome::Taken;
        std::string kind = "none";
        try {
            timed.Result();
        } catch (const Exception& e) {
            kind = std::string(ExceptionKindName(e.Kind()));
            // Kinds other than Timeout count as Canceled here; the check below rejects those that
            // are neither.
            got = e.Kind() == ExceptionKind::Timeout ? Outcome::TimedOut : Outcome::Canceled;
            EXPECT_TRUE(e.Kind() == ExceptionKind::Timeout || e.IsCancellation()) << kind;
        }
        EXPECT_EQ(got, c.outcome) << kind;
        // The time-out cancels the source; an item in time leaves it live.
        EXPECT_EQ(source.IsCancellationRequested(), c.outcome != Outcome::Taken);
        // No wait is left behind: the delay of a task that ended first is gone by the next frame.
        loop.RunFrames(1, 0.25);
        EXPECT_EQ(loop.GetScheduler().PendingCount(), idle);
    }
}

TEST_F(TimeoutTest, AValueOrAFailureOfTheTaskPassesThrough) {
    CancellationTokenSource source;
    // The task is already complete, so Timeout drops its delay and finishes within the call,
    // without a frame.
    auto value = Timeout(FromResult(7), 3.0, Scheduler::Clock::Unscaled, source);
    ASSERT_TRUE(value.IsCompletedSuccessfully());
    EXPECT_EQ(value.Result(), 7);
    auto failing = [](CancellationToken) -> Task<int> {
        co_await NextFrame();
        Throw(ExceptionKind::InvalidOperation, "broken");
    };
    auto failed = Timeout(failing(source.Token()), 3.0, Scheduler::Clock::Unscaled, source);
    // The task fails on its own after a frame, long before 3 s. Its failure must come through
    // without `source` being cancelled.
    FrameLoop::Main().RunFrames(2, 0.25);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), Exception);
    EXPECT_FALSE(source.IsCancellationRequested());
}

}  // namespace
}  // namespace platform

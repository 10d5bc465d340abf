/*
 * Steps the main loop by hand with fixed frame lengths and checks when frame streams tick and how
 * waits on them end. The first two tests compare tick counts and times with exact frame
 * arithmetic. The last two end pending waits through a token, a destroyed stream, the quit path or
 * a discarded loop, and expect the tasks to be cancelled without a further frame.
 */
#include "platform/tasks/frame_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace platform {
namespace {

class FrameStreamTest : public ::testing::Test {
protected:
    // The main loop is shared by the whole process, so it is reset on both sides of a test.
    // Expectations such as frames {1, 2, 3, 4} need a count that starts afresh.
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    FrameLoop& loop() { return FrameLoop::Main(); }
};

TEST_F(FrameStreamTest, EveryFrameTicksOnceAFrameInItsPhase) {
    FrameStream stream = FrameStream::EveryFrame(FramePhase::LastStage);
    std::vector<int64_t> frames;
    std::vector<FramePhase> phases;
    Subscription sub = stream.Subscribe([&] {
        frames.push_back(loop().FrameCount());
        phases.push_back(loop().CurrentPhase());
    });
    // A loop over Next() sees every frame, resumed in the stream's phase.
    std::vector<int64_t> awaited;
    // The lambda is a coroutine, and its captures live in the lambda object, not in the coroutine
    // frame. It has a name so that it outlives the task.
    auto reader = [&](FrameStream& s) -> Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await s.Next();
            EXPECT_EQ(loop().CurrentPhase(), FramePhase::LastStage);
            awaited.push_back(loop().FrameCount());
        }
    };
    // The reader runs up to its first wait inside this call, before a frame is stepped. Its three
    // ticks are therefore frames 1 to 3, and frame 4 finds it finished.
    Task<> task = reader(stream);
    loop().RunFrames(4, 0.1);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(phases, std::vector<FramePhase>(4, FramePhase::LastStage));
    EXPECT_EQ(awaited, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(stream.TickCount(), 4);
    sub.Dispose();
    loop().Step(0.1);
    EXPECT_EQ(frames.size(), 4u);
}

TEST_F(FrameStreamTest, IntervalTicksOncePerPeriodAndDropsTheExcess) {
    FrameStream realTime = FrameStream::Interval(1);
    FrameStream gameTime = FrameStream::Interval(1, Scheduler::Clock::Scaled);
    std::vector<double> ticks;
    Subscription sub = realTime.Subscribe([&] { ticks.push_back(loop().UnscaledTime()); });
    // 25 frames of 0.1 s reach 2.5 s, so periods end near 1.0 and 2.0. Sums of 0.1 are inexact in
    // binary, hence the tolerance below.
    loop().RunFrames(25, 0.1);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 1.0, 1e-9);
    EXPECT_NEAR(ticks[1], 2.0, 1e-9);
    // A frame of 3.5 s is one tick, and the next comes a full second after it.
    loop().Step(3.5);
    EXPECT_EQ(ticks.size(), 3u);
    // The long frame ended at 6.0 s, so nine more frames reach 6.9 s, short of the 7.0 s at which
    // the tenth brings the fourth tick.
    loop().RunFrames(9, 0.1);
    EXPECT_EQ(ticks.size(), 3u);
    loop().Step(0.1);
    EXPECT_EQ(ticks.size(), 4u);
    // Real time runs on while the game is stopped; game time does not.
    int64_t gameTicks = gameTime.TickCount();
    loop().SetTimeScale(0);
    // Two more real seconds, from 7.0 to 9.0, take the count from 4 to 6.
    loop().RunFrames(20, 0.1);
    EXPECT_EQ(ticks.size(), 6u);
    EXPECT_EQ(gameTime.TickCount(), gameTicks);
    EXPECT_THROW(FrameStream::Interval(0), Exception);
}

TEST_F(FrameStreamTest, AWaitEndsCancelledWithItsTokenItsStreamOrItsLoop) {
    // The coroutine refers to the stream, but the awaiter shares ownership of its state, so a
    // suspended wait can outlast the stream.
    auto wait = [](FrameStream& s, CancellationToken token) -> Task<> { co_await s.Next(token); };
    CancellationTokenSource source;
    std::optional<FrameStream> stream = FrameStream::EveryFrame();
    Task<> byToken = wait(*stream, source.Token());
    Task<> byStream = wait(*stream, {});
    // Cancelling resumes the waiting coroutine inside this call. The other wait on the same stream
    // is untouched.
    source.Cancel();
    EXPECT_TRUE(byToken.IsCanceled());
    EXPECT_FALSE(byStream.IsCompleted());
    stream.reset();
    EXPECT_TRUE(byStream.IsCanceled());

    FrameStream other = FrameStream::EveryFrame();
    Task<> byLoop = wait(other, {});
    FrameLoop::ResetForTesting();
    EXPECT_TRUE(byLoop.IsCanceled());
    // A stream whose loop is gone is over: waiting on it ends at once.
    Task<> late = wait(other, {});
    EXPECT_TRUE(late.IsCanceled());
}

TEST_F(FrameStreamTest, TheExitTokenIsCancelledByTheQuitPath) {
    CancellationToken exit = ApplicationExitToken();
    EXPECT_TRUE(exit.CanBeCanceled());
    auto longWait = [](CancellationToken token) -> Task<> { co_await Delay(1000, token); };
    // Three frames of 0.1 s come nowhere near 1000 s, so cancellation is what ends this task.
    Task<> task = longWait(exit);
    loop().RunFrames(3, 0.1);
    EXPECT_FALSE(exit.IsCancellationRequested());
    loop().RequestQuit();  // a request alone is not the quit
    loop().Step(0.1);
    EXPECT_FALSE(task.IsCompleted());
    loop().RunQuitPath();
    EXPECT_TRUE(exit.IsCancellationRequested());
    EXPECT_TRUE(task.IsCanceled());
    // A token fetched after the quit is already cancelled, so late callers do not miss it.
    EXPECT_TRUE(ApplicationExitToken().IsCancellationRequested());

    // A loop that goes away without quitting ends its exit token too.
    FrameLoop::ResetForTesting();
    CancellationToken fresh = ApplicationExitToken();
    EXPECT_FALSE(fresh.IsCancellationRequested());
    FrameLoop::ResetForTesting();
    EXPECT_TRUE(fresh.IsCancellationRequested());
}

}  // namespace
}  // namespace platform

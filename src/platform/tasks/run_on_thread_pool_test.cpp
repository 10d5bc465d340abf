/*
 * Checks that work given to a worker comes back to the main thread with its result or its
 * exception, and that a cancelled token keeps it from starting. Tasks that reach a worker need
 * frames stepped to finish, because their continuation is queued for the scheduler's tick.
 */
#include "platform/tasks/run_on_thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/frame_loop.h"

namespace platform {
namespace {

class RunOnThreadPoolTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }

    template <class T>
    void StepUntilDone(const Task<T>& task) {
        // Frames are stepped, never slept; the bound only keeps a broken runtime from hanging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
            FrameLoop::Main().Step(0.016);
            std::this_thread::yield();
        }
        // A failed ASSERT returns from this helper, not from the test that called it.
        ASSERT_TRUE(task.IsCompleted());
    }
};

TEST_F(RunOnThreadPoolTest, ALiveTokenRunsTheWorkOnAWorkerAndComesBack) {
    const auto mainId = std::this_thread::get_id();
    std::thread::id workerId;
    CancellationTokenSource source;
    Task<int> task = RunOnThreadPool(
        [&] {
            // Written on the worker and read on the main thread after the task has completed, so
            // the two accesses do not overlap.
            workerId = std::this_thread::get_id();
            return 5;
        },
        source.Token());
    StepUntilDone(task);
    EXPECT_EQ(task.Result(), 5);
    EXPECT_NE(workerId, mainId);

    // The exception is caught on the worker and rethrown after the switch back, so the task counts
    // as faulted, not cancelled.
    Task<> failing = RunOnThreadPool([] { Throw(ExceptionKind::Format, "bad"); }, source.Token());
    StepUntilDone(failing);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_FALSE(IsCancellation(failing.Error()));
}

TEST_F(RunOnThreadPoolTest, ATokenCancelledAtTheCallNeverRunsTheWork) {
    CancellationTokenSource source;
    source.Cancel();
    std::atomic<int> runs{0};
    // The token is checked before the first thread switch, so the task is complete on return and
    // no frame is stepped.
    Task<int> task = RunOnThreadPool([&] { return ++runs; }, source.Token());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(IsCancellation(task.Error()));
    Task<> plain = RunOnThreadPool([&] { ++runs; }, source.Token());
    ASSERT_TRUE(plain.IsCompleted());
    EXPECT_TRUE(IsCancellation(plain.Error()));
    EXPECT_EQ(runs.load(), 0);
}

}  // namespace
}  // namespace platform

/*
 * Checks how AsyncSemaphore hands over slots, cancels waits and is disposed, by stepping the main
 * FrameLoop by hand. A wait that finds a free slot is complete when WaitAsync returns, while a
 * queued one shows its outcome only after Frame(), so the tests assert on both sides of that call.
 */
#include "platform/tasks/async_semaphore.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_loop.h"

namespace platform {
namespace {

class AsyncSemaphoreTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    void Frame() { FrameLoop::Main().Step(0.1); }
};

// False means either success or a failure of another kind, which is why the dispose test also asks
// IsFaulted().
bool IsCanceled(const Task<>& task) {
    try {
        task.Result();
    } catch (const Exception& e) {
        return e.IsCancellation();
    }
    return false;
}

TEST_F(AsyncSemaphoreTest, GrantsFreeSlotsAtOnceAndReleasedOnesToTheFirstWaiterNextFrame) {
    AsyncSemaphore semaphore(2, 2);
    Task<> a = semaphore.WaitAsync();
    Task<> b = semaphore.WaitAsync();
    Task<> c = semaphore.WaitAsync();
    Task<> d = semaphore.WaitAsync();
    EXPECT_TRUE(a.IsCompletedSuccessfully());
    EXPECT_TRUE(b.IsCompletedSuccessfully());
    EXPECT_FALSE(c.IsCompleted());
    EXPECT_EQ(semaphore.WaiterCount(), 2u);

    semaphore.Release();
    EXPECT_EQ(semaphore.CurrentCount(), 0);  // the slot is already c's
    EXPECT_FALSE(c.IsCompleted());
    Frame();
    EXPECT_TRUE(c.IsCompletedSuccessfully());
    EXPECT_FALSE(d.IsCompleted());

    // The first of these goes to d and the other two lift the count from 0 to 2, its maximum, so a
    // fourth must raise.
    semaphore.Release();
    semaphore.Release();
    semaphore.Release();
    Frame();
    EXPECT_TRUE(d.IsCompletedSuccessfully());
    EXPECT_EQ(semaphore.CurrentCount(), 2);
    EXPECT_THROW(semaphore.Release(), Exception);
}

TEST_F(AsyncSemaphoreTest, CancellationRaisesBeforeAGrantAndNeverTakesAGrantBack) {
    AsyncSemaphore semaphore(1, 1);
    CancellationTokenSource early;
    early.Cancel();
    Task<> refused = semaphore.WaitAsync(early.Token());
    EXPECT_TRUE(IsCanceled(refused));
    EXPECT_EQ(semaphore.CurrentCount(), 1);  // a free slot is not taken by a cancelled token

    Task<> holder = semaphore.WaitAsync();
    CancellationTokenSource waiting, granted;
    Task<> dropped = semaphore.WaitAsync(waiting.Token());
    Task<> kept = semaphore.WaitAsync(granted.Token());
    // dropped stands ahead of kept in the queue, so it has to leave for the next release to reach
    // kept.
    waiting.Cancel();
    Frame();
    EXPECT_TRUE(IsCanceled(dropped));
    EXPECT_EQ(semaphore.WaiterCount(), 1u);

    semaphore.Release();
    granted.Cancel();  // the same frame as the grant
    Frame();
    EXPECT_TRUE(kept.IsCompletedSuccessfully());
    EXPECT_EQ(semaphore.CurrentCount(), 0);
}

TEST_F(AsyncSemaphoreTest, DisposeFailsTheWaitersAndLaterWaits) {
    // No slot is free at the start, so the wait queues and Dispose() has a waiter to fail.
    AsyncSemaphore semaphore(0, 1);
    Task<> waiter = semaphore.WaitAsync();
    semaphore.Dispose();
    Frame();
    EXPECT_TRUE(waiter.IsFaulted());
    EXPECT_FALSE(IsCanceled(waiter));
    EXPECT_TRUE(semaphore.WaitAsync().IsFaulted());
}

}  // namespace
}  // namespace platform

/*
 * Exercises the task runtime on the main frame loop, which the tests step by hand so that delays
 * and frame waits advance by known amounts. Completion sources stand in for outside events, and
 * ConsoleCapture counts the failures that end up reported as unobserved. The later tests go below
 * the Task interface, to worker threads, the recycling of coroutine frames and the stack depth of
 * long completion chains. The fixture resets the loop before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "platform/tasks/when_all.h"
#include "platform/tasks/worker_pool.h"

namespace platform {
namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    FrameLoop& loop() { return FrameLoop::Main(); }
};

TEST_F(TaskTest, StartsEagerlyAndResumesAwaiterSynchronously) {
    std::vector<std::string> order;
    CompletionSource<int> source;
    auto inner = [&]() -> Task<int> {
        order.push_back("inner start");
        int v = co_await source;
        order.push_back("inner resumed");
        co_return v * 2;
    };
    auto outer = [&]() -> Task<int> {
        order.push_back("outer start");
        int v = co_await inner();
        order.push_back("outer resumed");
        co_return v + 1;
    };
    // Both bodies run inside this call, until inner parks on `source`.
    Task<int> t = outer();
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_FALSE(t.IsCompleted());
    // The whole chain finishes inside SetResult: inner returns 20 * 2 = 40, outer adds 1, and only
    // then is "after SetResult" logged.
    source.SetResult(20);
    order.push_back("after SetResult");
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start", "inner resumed", "outer resumed",
                                               "after SetResult"}));
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 41);
}

TEST_F(TaskTest, FailureBeforeFirstSuspensionTravelsIntoTheTask) {
    auto failing = []() -> Task<int> {
        throw Exception("boom", ExceptionKind::InvalidOperation);
        // Never reached, but the co_return makes this lambda a coroutine. Without it the throw
        // would leave the call itself instead of being stored in the task.
        co_return 1;
    };
    Task<int> t = failing();  // does not throw at the call
    ASSERT_TRUE(t.IsFaulted());
    // Result() also marks the failure as observed, so the destructor of `t` does not report it
    // again.
    EXPECT_THROW(t.Result(), Exception);
}

TEST_F(TaskTest, ForgottenFailureReachesTheUnobservedHandlerAsAnExceptionEntry) {
    ConsoleCapture capture;
    auto failing = []() -> Task<> {
        throw Exception("before suspension");
        co_return;
    };
    // This task has already finished when it is dropped, so Forget() itself reports the stored
    // failure.
    failing().Forget();
    ASSERT_EQ(capture.Count(ConsoleLevel::Exception), 1u);
    EXPECT_EQ(capture.Texts(ConsoleLevel::Exception)[0], "Exception: before suspension");

    auto later = []() -> Task<> {
        co_await NextFrame();
        throw Exception("after suspension");
    };
    // This one is still waiting, so Forget() only detaches it; the failure is reported at its
    // final suspension, during the Step below.
    later().Forget();
    loop().Step(0.016);
    EXPECT_EQ(capture.Count(ConsoleLevel::Exception), 2u);
}

TEST_F(TaskTest, CancellationCanBeTurnedIntoAResultBeforeDetaching) {
    ConsoleCapture capture;
    CancellationTokenSource cts;
    bool canceled = false;
    auto run = [&]() -> Task<> { canceled = co_await SuppressCancellationThrow(DelayTask(5, cts.Token())); };
    run().Forget();  // `run` outlives the task
    // The delay fails, the wrapper turns that into true and `run` stores it, all before Cancel()
    // returns. The detached task thus ends without an error to report.
    cts.Cancel();
    EXPECT_TRUE(canceled);
    EXPECT_EQ(capture.Count(ConsoleLevel::Exception), 0u);
}

TEST_F(TaskTest, WhenAllKeepsListOrderAndRethrowsTheFirstFailureInListOrder) {
    CompletionSource<int> a, b, c;
    std::vector<Task<int>> tasks;
    tasks.push_back(a.GetTask());
    tasks.push_back(b.GetTask());
    tasks.push_back(c.GetTask());
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    // The sources complete in the order c, a, b, while the results must follow the list order a,
    // b, c.
    c.SetResult(3);
    a.SetResult(1);
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult(2);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    CompletionSource<> x, y;
    Task<> failing = WhenAll(x.GetTask(), y.GetTask());
    // y fails first in time, but x stands first in the list, so the failure of x is the one
    // rethrown.
    y.SetException(std::make_exception_ptr(Exception("second")));
    EXPECT_FALSE(failing.IsCompleted());  // waits for all before failing
    x.SetException(std::make_exception_ptr(Exception("first")));
    ASSERT_TRUE(failing.IsFaulted());
    try {
        failing.Result();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "first");
    }
}

TEST_F(TaskTest, WhenAnyCompletesWithTheFirstToFinish) {
    std::vector<Task<>> tasks;
    tasks.push_back(DelayTask(0.5));
    tasks.push_back(DelayTask(0.2));
    Task<size_t> any = WhenAny(std::move(tasks));
    // 0.3 s pass, enough for the 0.2 s delay at index 1 but not for the 0.5 s one at index 0. The
    // result is the index of the winner.
    loop().RunFrames(3, 0.1);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 1u);
}

TEST_F(TaskTest, DelaysFollowTheSteppedClockAndTheTimeScale) {
    // At scale 2 a step of 0.125 s adds 0.25 s of scaled time. These fractions are exact in
    // binary, so the sums meet 1.0 exactly, at step 4 for scaled time and step 8 for real time.
    loop().SetTimeScale(2.0);
    bool scaled = false, unscaled = false;
    // Coroutine lambdas keep their captures in the closure, so the closures must outlive the tasks.
    auto scaledWait = [&]() -> Task<> {
        co_await Delay(1.0);
        scaled = true;
    };
    auto unscaledWait = [&]() -> Task<> {
        co_await DelayRealtime(1.0);
        unscaled = true;
    };
    auto s = scaledWait();
    auto u = unscaledWait();
    loop().RunFrames(3, 0.125);  // 0.75 scaled
    EXPECT_FALSE(scaled);
    loop().Step(0.125);  // 1.0 scaled, 0.5 real
    EXPECT_TRUE(scaled);
    EXPECT_FALSE(unscaled);
    // Seven steps make 0.875 s of real time, still short of the second that the eighth completes.
    loop().RunFrames(3, 0.125);
    EXPECT_FALSE(unscaled);
    loop().Step(0.125);
    EXPECT_TRUE(unscaled);
}

TEST_F(TaskTest, EveryWaitReallySuspendsUntilALaterFrame) {
    int resumed = 0;
    auto waits = [&]() -> Task<> {
        // Neither a zero delay nor a condition that is already true lets the coroutine run on at
        // once. A wait begun during one step is also not served until the next, hence one
        // increment per step.
        co_await Delay(0);
        ++resumed;
        co_await NextFrame();
        ++resumed;
        co_await WaitUntil([] { return true; });
        ++resumed;
    };
    auto t = waits();
    EXPECT_EQ(resumed, 0);
    loop().Step(0.016);
    EXPECT_EQ(resumed, 1);
    loop().Step(0.016);
    EXPECT_EQ(resumed, 2);
    loop().Step(0.016);
    EXPECT_EQ(resumed, 3);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(TaskTest, CancellationFlowsThroughLinkedSources) {
    CancellationTokenSource parent, other;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token(), other.Token()});
    Task<> t = DelayTask(10, linked.Token());
    EXPECT_FALSE(t.IsCompleted());
    // Cancellation passes from a parent to the linked source, but not back up to its other parent.
    parent.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(other.IsCancellationRequested());
    ASSERT_TRUE(t.IsCanceled());
    // IsCanceled() does not count as observing the failure, and a cancellation is an error like
    // any other to the destructor, which would report it.
    t.MarkObserved();

    // A token cancelled before the wait fails it without suspending.
    Task<> late = DelayTask(1, linked.Token());
    EXPECT_TRUE(late.IsCanceled());
    late.MarkObserved();
}

TEST_F(TaskTest, WaitUntilIsCheckedOnceAFrame) {
    int checks = 0;
    bool open = false;
    auto wait = [&]() -> Task<> {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
    };
    auto t = wait();
    loop().RunFrames(3, 0.016);
    // Three checks for three frames: the condition is not tested when the wait begins, only as
    // frames run.
    EXPECT_EQ(checks, 3);
    open = true;
    loop().Step(0.016);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(checks, 4);
}

TEST_F(TaskTest, WorkerRoundTripComesBackToTheMainThread) {
    auto mainId = std::this_thread::get_id();
    std::thread::id workerId;
    Task<int> t = RunOnThreadPool([&] {
        workerId = std::this_thread::get_id();
        return 7;
    });
    // The worker runs on its own schedule; a loaded sanitizer build can take a while. The bound
    // only keeps a broken runtime from hanging the suite.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!t.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
        loop().Step(0.016);
        std::this_thread::yield();
    }
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 7);
    EXPECT_NE(workerId, mainId);

    WorkerPool::SetInline(true);
    Task<int> inlined = RunOnThreadPool([] { return 9; });
    // Switched back before the assertions, because a failing ASSERT leaves the test at once and
    // would keep inline mode on for later tests.
    WorkerPool::SetInline(false);
    ASSERT_TRUE(inlined.IsCompleted());
    EXPECT_EQ(inlined.Result(), 9);
}

// Frames of one size class come back to the thread that frees them; a frame freed on a thread that
// then ends is given back with its lists, and frames past the largest class go to the heap.
TEST_F(TaskTest, FinishedFramesAreReusedWithinTheirSizeClass) {
    // Sizes 100 and 120 both fall in the class of 65 to 128 bytes, and a free list hands out the
    // block freed last, so the second request gets the same address.
    void* frame = detail::AllocateFrame(100);
    detail::FreeFrame(frame, 100);
    void* again = detail::AllocateFrame(120);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(again, frame);
#endif
    // The block joins the lists of the thread that frees it, not of the one that allocated it, and
    // is released when that thread ends.
    std::thread([again] { detail::FreeFrame(again, 120); }).join();
    // 5000 bytes exceed the 2048 of the largest class. Writing to all of them shows that the block
    // has its full size.
    void* large = detail::AllocateFrame(5000);
    std::memset(large, 0x5a, 5000);
    detail::FreeFrame(large, 5000);
    // The tasks themselves: many short ones in a row still give their values.
    int sum = 0;
    for (int i = 0; i < 1000; ++i) sum += FromResult(i).Result();
    // The sum of 0 to 999 is 999 * 1000 / 2 = 499500.
    EXPECT_EQ(sum, 499500);
}

// Must not be inlined: with a stack frame of its own, the address it returns shows how deep the
// caller is on the stack.
[[gnu::noinline]] const void* StackMarker() {
    return __builtin_frame_address(0);
}

// A long chain of tasks that each complete in a later frame must not grow the stack when the
// completions cascade back up.
TEST_F(TaskTest, ChainsCompletingAcrossFramesRunAtConstantDepth) {
    std::vector<const void*> depths;
    std::function<Task<>(int)> chain = [&](int n) -> Task<> {
        co_await NextFrame();
        if (n > 0) co_await chain(n - 1);
        depths.push_back(StackMarker());
    };
    Task<> t = chain(1000);
    // Each level needs one frame before it starts the next, so chain(0) resumes in step 1001, and
    // the 1001 completions then cascade within that same step.
    for (int i = 0; i < 1002; ++i) loop().Step(0.016);
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    ASSERT_EQ(depths.size(), 1001u);
    // The innermost task logs first and the outermost last. If completions nested, 1000 levels
    // would lie between the two addresses, far more than 4096 bytes; the trampoline lets each one
    // return before it resumes the next.
    auto spread = reinterpret_cast<intptr_t>(depths.front()) - reinterpret_cast<intptr_t>(depths.back());
    EXPECT_LT(std::abs(spread), 4096);
}

}  // namespace
}  // namespace platform

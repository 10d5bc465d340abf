/*
 * Checks how callbacks built from asynchronous functions behave: each call starts its own
 * operation, captured state outlives the callback, and failures go to the handler or the console
 * instead of the caller. The fixture resets the frame loop around each test, and Step runs one
 * frame by hand, so code after NextFrame resumes at a known point.
 */
#include "core/task_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exception.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks.h"

namespace Quendar::Core {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using platform::Task;

class TaskHelperTest : public ::testing::Test {
protected:
    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
    static void Step() { platform::FrameLoop::Main().Step(1.0 / 60.0); }
};

TEST_F(TaskHelperTest, EveryCallStartsANewOperationWithTheCapturedState) {
    std::vector<std::string> started;
    auto callback = TaskHelper::Action<int>([&](int v) -> Task<> {
        started.push_back("a" + std::to_string(v));
        co_await platform::NextFrame();
        started.push_back("b" + std::to_string(v));
    });
    callback(1);
    callback(2);
    // Each operation runs at once up to its first suspension, so both "a" entries exist before any
    // frame.
    EXPECT_EQ(started, (std::vector<std::string>{"a1", "a2"}));
    // The lambda's captures live in the stored function, not in the coroutine frame; without the
    // shared closure that Keep holds, resuming would read freed memory.
    callback = nullptr;  // the running operations keep what they need
    Step();
    EXPECT_EQ(started, (std::vector<std::string>{"a1", "a2", "b1", "b2"}));

    std::vector<std::string> seen;
    platform::CancellationTokenSource cts;
    auto withState = TaskHelper::EventAction<std::string>(
        std::string("s"), cts.Token(),
        [&](std::string state, platform::CancellationToken token) -> Task<> {
            seen.push_back(state + (token == cts.Token() ? "+token" : ""));
            co_return;
        },
        nullptr, true);
    withState();
    // Start passes the stored state as an lvalue, so each call gets its own copy and the second
    // still sees "s".
    withState();
    EXPECT_EQ(seen, (std::vector<std::string>{"s+token", "s+token"}));

    int pairs = 0;
    TaskHelper::Action<int, int>([&](int a, int b) -> Task<> {
        pairs += a * b;
        co_return;
    })(3, 4);
    EXPECT_EQ(pairs, 12);
}

TEST_F(TaskHelperTest, FailuresGoToTheHandlerNotToTheCaller) {
    ConsoleCapture capture;
    std::vector<std::string> handled;
    auto handler = [&](std::exception_ptr e) { handled.push_back(platform::DescribeException(e)); };

    // A plain function that throws before it made its task, and a coroutine that fails later.
    auto early = TaskHelper::Action([]() -> Task<> { throw Exception("early"); }, handler, true);
    // With no co_ keyword the lambda is an ordinary function that throws during the call; Start
    // turns that into a failed task.
    EXPECT_NO_THROW(early());
    auto late = TaskHelper::EventAction<int>(
        [](int v) -> Task<> {
            co_await platform::NextFrame();
            throw Exception("late " + std::to_string(v));
        },
        handler, true);
    late(7);
    Step();
    EXPECT_EQ(handled, (std::vector<std::string>{"Exception: early", "Exception: late 7"}));

    // A failing handler, and a failure without a handler, reach the console.
    auto badHandler = TaskHelper::Action([]() -> Task<> { throw Exception("first"); },
                                         [](std::exception_ptr) { throw Exception("handler"); }, false);
    // Guard has already caught "first", so only the handler's own failure escapes.
    badHandler();
    TaskHelper::Action<int>([](int) -> Task<> { throw Exception("unhandled"); })(0);
    EXPECT_EQ(capture.Texts(ConsoleLevel::Exception),
              (std::vector<std::string>{"Exception: handler", "Exception: unhandled"}));
}

TEST_F(TaskHelperTest, ForgetLogExceptionWritesCancellationUnlessSuppressed) {
    ConsoleCapture capture;
    platform::CancellationTokenSource cts;
    TaskHelper::ForgetLogException(platform::DelayTask(1, cts.Token()));
    // The wrapper ends the cancelled delay without an exception, so nothing is logged for it.
    TaskHelper::ForgetLogException(platform::SuppressCancellationThrow(platform::DelayTask(1, cts.Token())));
    TaskHelper::ForgetLogException(platform::FromResult(3));
    // No frame is stepped: the cancellation itself ends both delays.
    cts.Cancel();
    EXPECT_EQ(capture.Texts(ConsoleLevel::Exception),
              (std::vector<std::string>{"OperationCanceledException: The operation was canceled."}));
}

}  // namespace
}  // namespace Quendar::Core

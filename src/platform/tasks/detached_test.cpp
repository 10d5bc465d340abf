/*
 * Completes hand-driven tasks in three ways and counts what reaches the unobserved-failure handler
 * and the console. Completion resumes the wrappers synchronously, so the checks follow Finish()
 * without a frame step.
 */
#include "platform/tasks/detached.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks/completion_source.h"

namespace platform {
namespace {

class DetachedTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override {
        // The handler set by the test refers to a local counter, so it must not stay installed.
        SetUnobservedExceptionHandler(nullptr);
        FrameLoop::ResetForTesting();
    }
};

enum class End { Done, Canceled, Failed };

void Finish(CompletionSource<>& source, End end) {
    if (end == End::Done) source.TrySetResult();
    if (end == End::Canceled) source.TrySetCanceled();
    if (end == End::Failed) source.TrySetException(std::make_exception_ptr(std::runtime_error("boom")));
}

// Only a real failure gets out: to the unobserved handler (IgnoreCancellation) or the console
// (LogFailures); the kept-alive object lives exactly as long as the work.
TEST_F(DetachedTest, OnlyARealFailureGetsOutAndTheKeptObjectLivesUntilTheEnd) {
    for (End end : {End::Done, End::Canceled, End::Failed}) {
        SCOPED_TRACE(static_cast<int>(end));
        int unobserved = 0;
        SetUnobservedExceptionHandler([&](std::exception_ptr) { ++unobserved; });
        ConsoleCapture capture;
        CompletionSource<> ignored;
        CompletionSource<> logged;
        auto kept = std::make_shared<int>(7);
        std::weak_ptr<int> watch = kept;
        // Moving kept in leaves the wrapper as its only owner, so watch expires exactly when the
        // wrapper lets go.
        IgnoreCancellation(ignored.GetTask(), std::move(kept)).Forget();
        LogFailures(logged.GetTask()).Forget();
        EXPECT_FALSE(watch.expired());
        Finish(ignored, end);
        Finish(logged, end);
        EXPECT_TRUE(watch.expired());
        // A failed round yields one unobserved failure, from ignored, and one console entry, from
        // logged; the other two rounds yield none.
        EXPECT_EQ(unobserved, end == End::Failed ? 1 : 0);
        EXPECT_EQ(capture.Count(ConsoleLevel::Exception), end == End::Failed ? 1u : 0u);
    }
}

TEST_F(DetachedTest, AStartThatThrowsBeforeAnyTaskExistsIsLogged) {
    ConsoleCapture capture;
    // This lambda has no co_ keyword and so is not a coroutine: it throws in the call itself and
    // no Task is created.
    StartLoggingFailures([]() -> Task<> { throw std::runtime_error("not installed"); });
    EXPECT_EQ(capture.Count(ConsoleLevel::Exception), 1u);
}

}  // namespace
}  // namespace platform

/*
 * Checks that SubscribeSequential runs one asynchronous handler at a time over the values of a
 * ReactiveProperty. One test holds the handlers at gates to show queueing, a skipped null and
 * carrying on after a failure; the other disposes the subscription while a handler is waiting. The
 * fixture resets the shared main frame loop before and after each test.
 */
#include "platform/tasks/subscribe_sequential.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/reactive_property.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"

namespace platform {
namespace {

class SubscribeSequentialTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    FrameLoop& loop() { return FrameLoop::Main(); }
};

TEST_F(SubscribeSequentialTest, HandlesValuesInOrderEachAfterThePrevious) {
    ReactiveProperty<std::shared_ptr<int>> property;
    std::vector<std::string> log;
    // One gate per value, indexed by the value itself, so the test decides when each run gets past
    // its co_await.
    std::vector<CompletionSource<>> gates(3);
    auto subscription = SubscribeSequential<std::shared_ptr<int>>(
        property, [&](std::shared_ptr<int> value, CancellationToken) -> Task<> {
            log.push_back("start " + std::to_string(*value));
            co_await gates[*value];
            if (*value == 1) Throw(ExceptionKind::InvalidOperation, "push failed");
            log.push_back("end " + std::to_string(*value));
        });
    ConsoleCapture console;
    for (int i = 0; i < 3; ++i) property.SetValue(std::make_shared<int>(i));
    property.SetValue(nullptr);  // skipped
    // Value 0 is still held at its gate, so 1 and 2 have to wait their turn.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0"}));
    gates[0].SetResult();
    // SetResult resumes the handler inside the call, so "end 0" and "start 1" are both logged
    // before it returns.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "end 0", "start 1"}));
    gates[1].SetResult();  // fails: logged, the next value goes on
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "end 0", "start 1", "start 2"}));
    EXPECT_EQ(console.Count(ConsoleLevel::Exception), 1u);
    gates[2].SetResult();
    EXPECT_EQ(log.back(), "end 2");
}

TEST_F(SubscribeSequentialTest, DisposingTheSubscriptionCancelsTheRunningHandlerAndDropsTheQueue) {
    ReactiveProperty<std::shared_ptr<int>> property;
    std::vector<std::string> log;
    auto subscription = SubscribeSequential<std::shared_ptr<int>>(
        property, [&](std::shared_ptr<int> value, CancellationToken token) -> Task<> {
            log.push_back("start " + std::to_string(*value));
            co_await Delay(10, token);
            log.push_back("end " + std::to_string(*value));
        });
    ConsoleCapture console;
    for (int i = 0; i < 3; ++i) property.SetValue(std::make_shared<int>(i));
    subscription.Dispose();
    // Gives the queued values 1 and 2 frames in which they would start had they survived.
    loop().RunFrames(3, 0.02);
    // A value set after disposal must not start a handler either.
    property.SetValue(std::make_shared<int>(9));
    loop().RunFrames(3, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"start 0"}));
    EXPECT_EQ(console.Count(ConsoleLevel::Exception), 0u);  // its own cancellation is not a failure
}

}  // namespace
}  // namespace platform

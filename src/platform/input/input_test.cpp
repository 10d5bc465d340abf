#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"

namespace platform {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    void Step() { FrameLoop::Main().Step(1.0 / 60.0); }
    InputSystem& input() { return InputSystem::Main(); }
};

TEST_F(InputTest, KeysDriveTheNamedActionsForExactlyOneFrame) {
    auto* move = input().FindAction("Move");
    auto* jump = input().FindAction("Jump");
    ASSERT_NE(move, nullptr);
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(input().FindAction("Inventory"), nullptr);
    int performed = 0;
    auto sub = jump->performed.Subscribe([&](InputAction&) { ++performed; });

    input().QueueKey("d", true);
    input().QueueKey("space", true);
    Step();
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(1, 0));
    EXPECT_TRUE(jump->WasPerformedThisFrame());
    EXPECT_TRUE(jump->IsPressed());
    EXPECT_TRUE(input().GetKeyDown("space"));
    Step();
    EXPECT_FALSE(jump->WasPerformedThisFrame());
    EXPECT_TRUE(jump->IsPressed());
    EXPECT_FALSE(input().GetKeyDown("space"));
    input().QueueKey("space", false);
    input().QueueKey("d", false);
    input().QueueKey("leftArrow", true);
    Step();
    EXPECT_TRUE(jump->WasReleasedThisFrame());
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(-1, 0));
    EXPECT_EQ(performed, 1);
    move->Disable();
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(0, 0));
}

// The window pumps a frame's events at once: a quick tap (or any tap during a stalled frame)
// brings its press and release to the same poll, and dropping the press there lost grabs and
// Escapes in the window.
TEST_F(InputTest, ATapWithinOneFrameReadsHeldForThatFrameAndReleasedTheNext) {
    auto* jump = input().FindAction("Jump");
    int performed = 0, canceled = 0;
    auto onPerformed = jump->performed.Subscribe([&](InputAction&) { ++performed; });
    auto onCanceled = jump->canceled.Subscribe([&](InputAction&) { ++canceled; });
    input().QueueKey("d", true);
    Step();

    // The tap, and a key held since the last frame let go in the same poll.
    input().QueueKey("space", true);
    input().QueueKey("space", false);
    input().QueueKey("d", false);
    Step();
    EXPECT_TRUE(input().GetKeyDown("space"));
    EXPECT_TRUE(input().GetKey("space"));
    EXPECT_TRUE(jump->WasPerformedThisFrame());
    EXPECT_TRUE(input().GetKeyUp("d"));
    EXPECT_FALSE(input().GetKey("d"));
    Step();
    EXPECT_TRUE(input().GetKeyUp("space"));
    EXPECT_FALSE(input().GetKey("space"));
    EXPECT_TRUE(jump->WasReleasedThisFrame());
    EXPECT_EQ(performed, 1);
    EXPECT_EQ(canceled, 1);

    // Two taps within one frame are two presses, one frame after the other, in order.
    for (bool down : {true, false, true, false}) input().QueueKey("space", down);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        seen.push_back(std::string(input().GetKeyDown("space") ? "down" : "") +
                       (input().GetKeyUp("space") ? "up" : "") + (input().GetKey("space") ? "+" : "-"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down+", "up-", "down+", "up-", "-"}));
    EXPECT_EQ(performed, 3);
}

TEST_F(InputTest, TheLargestActuationWinsAndVirtualControlsApplyAtOnce) {
    auto* move = input().FindAction("Move");
    input().SetControl("<Gamepad>/leftStick", {0.3f, 0.4f});
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(0.3f, 0.4f));
    input().QueueKey("a", true);
    Step();
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(-1, 0));  // length 1 beats length 0.5
    input().QueueKey("a", false);
    Step();
    EXPECT_EQ(move->ReadValue<Vector2>(), Vector2(0.3f, 0.4f));
    input().SetControl("<Gamepad>/buttonSouth", {1, 0});
    EXPECT_TRUE(input().FindAction("Jump")->IsPressed());
}

TEST_F(InputTest, PointerPhasesAndJsonActionSets) {
    input().QueuePointer({PointerPhase::Down, {10, 20}});
    Step();
    EXPECT_TRUE(input().PointerPressedThisFrame());
    EXPECT_EQ(input().PointerPosition(), Vector2(10, 20));
    input().QueuePointer({PointerPhase::Move, {15, 20}});
    input().QueuePointer({PointerPhase::Up, {15, 25}});
    Step();
    EXPECT_TRUE(input().PointerReleasedThisFrame());
    EXPECT_EQ(input().PointerDelta(), Vector2(5, 5));

    input().LoadActions(
        R"({"actions":[{"name":"Fire","type":"Button","bindings":[{"path":"<Keyboard>/f"}]}]})");
    EXPECT_EQ(input().FindAction("Move"), nullptr);
    input().QueueKey("f", true);
    Step();
    EXPECT_TRUE(input().FindAction("Fire")->WasPressedThisFrame());
    EXPECT_THROW(input().LoadActions("{"), Exception);
}

TEST_F(InputTest, TouchesAreTrackedOnlyWhenAskedAndWalkThroughTheirPhases) {
    input().QueueTouch({1, TouchPhase::Began, {10, 10}});
    Step();
    EXPECT_TRUE(input().activeTouches().empty());  // not tracked yet: dropped

    input().EnableTouchTracking();
    input().QueueTouch({1, TouchPhase::Began, {10, 10}});
    input().QueueTouch({2, TouchPhase::Began, {50, 50}});
    Step();
    ASSERT_EQ(input().activeTouches().size(), 2u);
    EXPECT_EQ(input().activeTouches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input().activeTouches()[0].screenPosition, Vector2(10, 10));

    input().QueueTouch({1, TouchPhase::Moved, {20, 15}});
    Step();
    const auto& touches = input().activeTouches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[0].screenPosition, Vector2(20, 15));
    EXPECT_EQ(touches[1].phase, TouchPhase::Stationary);

    Step();
    EXPECT_EQ(input().activeTouches()[0].phase, TouchPhase::Stationary);

    input().QueueTouch({1, TouchPhase::Ended, {21, 15}});
    input().QueueTouch({2, TouchPhase::Canceled, {50, 50}});
    input().QueueTouch({7, TouchPhase::Moved, {1, 1}});  // never began: ignored
    Step();
    ASSERT_EQ(input().activeTouches().size(), 2u);
    EXPECT_EQ(input().activeTouches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input().activeTouches()[0].screenPosition, Vector2(21, 15));
    EXPECT_EQ(input().activeTouches()[1].phase, TouchPhase::Canceled);
    Step();
    EXPECT_TRUE(input().activeTouches().empty());

    // A finger that begins and moves within one frame reports began, at its latest position.
    input().QueueTouch({3, TouchPhase::Began, {0, 0}});
    input().QueueTouch({3, TouchPhase::Moved, {5, 0}});
    Step();
    ASSERT_EQ(input().activeTouches().size(), 1u);
    EXPECT_EQ(input().activeTouches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input().activeTouches()[0].screenPosition, Vector2(5, 0));
}

}  // namespace
}  // namespace platform

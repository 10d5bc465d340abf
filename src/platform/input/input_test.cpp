#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform

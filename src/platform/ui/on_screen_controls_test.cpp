/*
 * Plays a scripted pointer against the on-screen stick and button and reads the outcome from the
 * "Move" and "Jump" actions, so the whole way from pointer event through control path to action is
 * covered. Pointer changes are followed by a Step before the results are read.
 */
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class OnScreenControlsTest : public testing::UiFixture {
protected:
    GameObject* Knob(Vector2 at) {
        GameObject* o = Node("Knob", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, at, {100, 100});
        o->AddComponent<Image>();
        return o;
    }
    Vector2 Move() { return InputSystem::Main().FindAction("Move")->ReadValue<Vector2>(); }
    ScriptedPointer pointer;
};

TEST_F(OnScreenControlsTest, TheStickDrivesMoveWithinItsRangeAndReturnsToZeroOnRelease) {
    GameObject* knob = Knob({200, 200});
    auto* stick = knob->AddComponent<OnScreenStick>();
    Step();  // started: the rest position is taken
    int canceled = 0;
    // Counts returns to zero: four different stick positions in one press must still end in a
    // single cancel.
    auto sub = InputSystem::Main().FindAction("Move")->canceled.Subscribe([&](InputAction&) { ++canceled; });

    pointer.Down({200, 200});
    Step();
    EXPECT_TRUE(stick->isHeld());
    struct Case {
        Vector2 to, value, knobAt;
    } cases[] = {
        {{264, 200}, {0.5f, 0}, {264, 200}},  // inside the range: proportional
        {{500, 200}, {1, 0}, {328, 200}},     // 300 right with range 128: held at the rim
        {{230, 160}, {30 / 128.0f, -40 / 128.0f}, {230, 160}},
        {{200, -400}, {0, -1}, {200, 72}},
    };
    for (auto& c : cases) {
        pointer.MoveTo(c.to);
        Step();
        EXPECT_NEAR(Move().x, c.value.x, 1e-5) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Move().y, c.value.y, 1e-5) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(R(knob).anchoredPosition().x, c.knobAt.x, 1e-3);
        EXPECT_NEAR(R(knob).anchoredPosition().y, c.knobAt.y, 1e-3);
    }
    pointer.Up({200, -400});
    Step();
    EXPECT_EQ(Move(), Vector2(0, 0));
    EXPECT_EQ(R(knob).anchoredPosition(), Vector2(200, 200));
    EXPECT_EQ(canceled, 1);

    // Hidden while held: the value does not stick.
    pointer.Down({200, 200});
    pointer.MoveTo({300, 200});
    Step();
    EXPECT_GT(Move().x, 0);
    knob->SetActive(false);
    // Read without a Step, so disabling must zero the control at once.
    EXPECT_EQ(Move(), Vector2(0, 0));
}

TEST_F(OnScreenControlsTest, TheOnScreenButtonPressesJumpAndAQuickReleaseIsATap) {
    struct TapButton : OnScreenButton {
        std::vector<bool> taps;
        void OnPointerUp(PointerEventData& e) override {
            // Judged inside the release handler, while the event still carries the time of this
            // press.
            taps.push_back(IsTap(e));
            OnScreenButton::OnPointerUp(e);
        }
    };
    auto* button = Knob({500, 500})->AddComponent<TapButton>();
    auto* jump = InputSystem::Main().FindAction("Jump");

    pointer.Down({500, 500});
    Step();
    EXPECT_TRUE(jump->IsPressed());
    EXPECT_TRUE(jump->WasPerformedThisFrame());
    Step(6);  // 0.1 s
    pointer.Up({500, 500});
    Step();
    EXPECT_FALSE(jump->IsPressed());
    EXPECT_TRUE(jump->WasReleasedThisFrame());

    pointer.Down({500, 500});
    // At 60 steps a second, 14 steps are about 0.23 s.
    Step(14);  // held past the 0.2 s tap time
    pointer.Up({500, 500});
    Step();
    // One entry per release, in order: the short press is a tap, the long one is not.
    EXPECT_EQ(button->taps, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace platform

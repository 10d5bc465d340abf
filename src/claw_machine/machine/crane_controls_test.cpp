/*
 * Drives the crane controls the way a finger would and checks what comes out at the "Move" action,
 * on the images and at the claw. The fixture builds the controls on a fresh canvas, and a scripted
 * pointer supplies the touches while Step advances time. The tests go from the bare layout through
 * the stick and tap arithmetic to the button fades, and end with a real machine steered by the
 * same stick. Step counts matter throughout, because fades and taps are checked part-way as well
 * as at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/crane_button_control_scheme_container.h"
#include "claw_machine/machine/crane_controls.h"
#include "claw_machine/machine/crane_joystick_control_scheme_container.h"
#include "claw_machine/machine/on_screen_stick_area.h"
#include "claw_machine/machine/scroll_handler.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game {
namespace {

using platform::Vector2;

// Holds one built set of controls and one pointer per test. The paths passed to its helpers are
// relative to the layout root.
class CraneControlsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Needs the canvas made by the base SetUp, so it cannot move above that call.
        controls = CraneControls::Build(*canvasObject);
        Step();  // started: the area spans the canvas and hides its stick
    }
    void TearDown() override {
        // The input system is reached through a global, so a test that stops with the stick pushed
        // would leave its value for the next one.
        platform::InputSystem::Main().SetControl("<Gamepad>/leftStick", {});
        UiFixture::TearDown();
    }
    // Reads the action instead of the stick area, so the control path and its binding are covered
    // as well.
    static Vector2 Move() { return platform::InputSystem::Main().FindAction("Move")->ReadValue<Vector2>(); }
    static platform::Image* ImageAt(platform::GameObject* root, const char* path) {
        // The found object is used unchecked: a misspelt path ends in a null dereference, not in a
        // failed expectation.
        return platform::FindByPath(root, path)->GetComponent<platform::Image>();
    }
    platform::RectTransform& Rect(const char* path) const {
        return R(platform::FindByPath(controls.root, path));
    }
    bool Shown(const char* path) const { return platform::FindByPath(controls.root, path)->activeSelf(); }

    CraneControls controls;
    platform::ScriptedPointer pointer;
};

TEST_F(CraneControlsTest, TheLayoutHoldsBothSchemesAndAStickAreaOverTheBottom) {
    ASSERT_NE(controls.button, nullptr);
    ASSERT_NE(controls.joystick, nullptr);
    ASSERT_NE(controls.stickArea, nullptr);
    EXPECT_EQ(controls.schemes.at(ControlScheme::Button), controls.button);
    EXPECT_EQ(controls.schemes.at(ControlScheme::Joystick), controls.joystick);
    EXPECT_EQ(controls.stickArea->controlPath(), "<Gamepad>/leftStick");
    auto* grab =
        platform::FindByPath(controls.root, "JoystickScheme/Grab")->GetComponent<platform::OnScreenButton>();
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->controlPath(), "<Gamepad>/buttonSouth");
    EXPECT_EQ(controls.joystick->GrabButtonRectTransform(), &Rect("JoystickScheme/Grab"));
    EXPECT_EQ(controls.button->GrabButtonRectTransform(), &Rect("ButtonScheme/Grab"));
    const auto& area = Rect("JoystickScheme/StickArea");
    EXPECT_FLOAT_EQ(area.rect().width, 1080);
    EXPECT_FLOAT_EQ(area.anchoredPosition().y, area.rect().height / 2);
    EXPECT_FALSE(Shown("JoystickScheme/StickArea/Knob"));
    EXPECT_FALSE(Shown("JoystickScheme/StickArea/Anchor"));
    // The ring is twice the movement range plus 100: 356 wide at the layout's range of 128, and
    // 228 after the range is set to 64 below.
    EXPECT_FLOAT_EQ(Rect("JoystickScheme/StickArea/Anchor/OuterRing").rect().width, 2 * 128 + 100);
    controls.stickArea->SetMovementRange(64);
    EXPECT_FLOAT_EQ(Rect("JoystickScheme/StickArea/Anchor/OuterRing").rect().height, 2 * 64 + 100);
}

TEST_F(CraneControlsTest, TheStickCentresWhereTheFingerLandsAndSendsItsOffsetOverTheRange) {
    auto* scroll =
        platform::FindByPath(controls.root, "JoystickScheme/StickArea")->GetComponent<ScrollHandler>();
    const Vector2 touch{300, 300};
    pointer.Down(touch);
    Step();
    EXPECT_TRUE(Shown("JoystickScheme/StickArea/Knob"));
    EXPECT_TRUE(scroll->IsDragging());
    // Read after the press, which sets it. Knob offsets are then measured from this point, so the
    // test does not depend on where the area's own origin lies.
    const Vector2 centre = controls.stickArea->pointerDownPos();
    EXPECT_EQ(Rect("JoystickScheme/StickArea/Knob").anchoredPosition(), centre);
    // With a range of 128, a drag of 300 is held at the rim and gives 1, 64 gives 64 / 128 = 0.5,
    // and -32 gives -0.25.
    struct Case {
        float dx;
        Vector2 value;
        float knobDx;
    } cases[] = {{300, {1, 0}, 128}, {64, {0.5f, 0}, 64}, {-32, {-0.25f, 0}, -32}};
    for (const auto& c : cases) {
        pointer.MoveTo({touch.x + c.dx, touch.y});
        Step();
        EXPECT_NEAR(Move().x, c.value.x, 1e-5) << c.dx;
        EXPECT_NEAR(Move().y, c.value.y, 1e-5) << c.dx;
        EXPECT_NEAR(Rect("JoystickScheme/StickArea/Knob").anchoredPosition().x - centre.x, c.knobDx, 1e-3);
    }
    Step(30);  // held past the tap time
    // Released where the last case left the finger, so the release itself adds no movement and the
    // zero below comes from letting go.
    pointer.Up({touch.x - 32, touch.y});
    Step();
    EXPECT_EQ(Move(), Vector2(0, 0));
    EXPECT_FALSE(Shown("JoystickScheme/StickArea/Knob"));
    EXPECT_FALSE(scroll->IsDragging());
}

// The battle scene builds its controls on a canvas made in the same frame, which the UI system
// places over the screen only after the components have started.
TEST_F(CraneControlsTest, TheAreaSpansACanvasMadeInTheFrameItStarts) {
    platform::GameObject* fresh = platform::CreateUiObject("FreshCanvas");
    fresh->AddComponent<platform::Canvas>();
    fresh->AddComponent<platform::CanvasScaler>();
    // A second set of controls beside the fixture's own, on a canvas that has not been through a
    // step yet.
    const CraneControls built = CraneControls::Build(*fresh);
    Step();
    EXPECT_FLOAT_EQ(R(&built.stickArea->gameObject()).rect().width, 1080);
}

TEST_F(CraneControlsTest, ATapPushesTowardItsSideForATenthOfASecond) {
    // One touch on each side of the middle of the 1080 wide area: 200 lies left of 540 and pushes
    // -0.5, 900 lies right and pushes 0.5.
    for (const float x : {200.0f, 900.0f}) {
        SCOPED_TRACE(x);
        pointer.Down({x, 300});
        Step();
        pointer.Up({x, 300});
        Step();
        EXPECT_EQ(Move(), Vector2(x < 540 ? -0.5f : 0.5f, 0));
        // The push must survive five more steps and be gone two steps later, which brackets its
        // length from both sides.
        Step(5);
        EXPECT_NE(Move(), Vector2(0, 0));
        Step(2);
        EXPECT_EQ(Move(), Vector2(0, 0));
    }
}

TEST_F(CraneControlsTest, TheButtonSchemeFadesOnlyOnAChangeOfDirectionOrAStop) {
    auto* left = ImageAt(controls.root, "ButtonScheme/Left");
    auto* right = ImageAt(controls.root, "ButtonScheme/Right");
    auto* grab = ImageAt(controls.root, "ButtonScheme/Grab");
    auto& tweens = platform::TweenManager::Main();
    auto& scheme = *controls.button;

    // DoFade returns before making a tween when the alpha already matches, hence a count of one
    // and not two.
    scheme.MoveHorizontal(-1);  // the right button already shows: only the left fades
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Step(6);
    const float halfway = left->alpha();
    EXPECT_GT(halfway, 0);
    scheme.MoveHorizontal(-1);  // the same speed: the running fade goes on
    // Thirteen steps have now passed since the fade began. Had the repeated call restarted it, the
    // fade would have had only these seven.
    Step(7);
    EXPECT_FLOAT_EQ(left->alpha(), 0);
    EXPECT_FLOAT_EQ(right->alpha(), 1);

    scheme.MoveHorizontal(1);
    // Stops part-way on purpose: both images must be moving at once, the left one back up and the
    // right one down.
    Step(3);
    EXPECT_GT(left->alpha(), 0);
    EXPECT_LT(right->alpha(), 1);
    scheme.MoveHorizontal(0);  // a stop brings both back
    Step(15);
    EXPECT_FLOAT_EQ(left->alpha(), 1);
    EXPECT_FLOAT_EQ(right->alpha(), 1);

    scheme.MoveDown();
    EXPECT_TRUE(scheme.isCannotGrab());
    // Only the grab button had to fade, as both side buttons were already at 1. Its tween must be
    // finished here, or the count of zero below would pick it up.
    Step(10);
    EXPECT_FLOAT_EQ(grab->alpha(), 0);
    scheme.MoveHorizontal(-1);  // a grab runs: steering shows nothing
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    scheme.MoveUp();
    Step(12);
    EXPECT_FLOAT_EQ(grab->alpha(), 1);
    EXPECT_FALSE(scheme.isCannotGrab());

    // The joystick scheme fades its grab button only.
    auto* stickGrab = ImageAt(controls.root, "JoystickScheme/Grab");
    // Steering has an empty body in this scheme, so no tween may appear.
    controls.joystick->MoveHorizontal(-1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    controls.joystick->MoveDown();
    Step(10);
    EXPECT_FLOAT_EQ(stickGrab->alpha(), 0);
    controls.joystick->MoveUp();
    Step(12);
    EXPECT_FLOAT_EQ(stickGrab->alpha(), 1);
    controls.joystick->SetActive(false);
    EXPECT_FALSE(controls.joystick->gameObject().activeSelf());
}

// The stick drives the real crane through "Move".
TEST_F(CraneControlsTest, TheRealCraneStopsOnReleaseAndATapNudgesTheClaw) {
    // The asset root and the machine's readers have to be in place before MakeClawMachine runs.
    platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
    RegisterClawMachineLayoutReaders();
    auto* world = platform::GameObject::Create("Battle");
    ClawMachine* machine = MakeClawMachine(*world, controls.schemes);
    Step();
    // The crane starts on the joystick scheme, so the button scheme must have been switched off
    // without any call from the test.
    EXPECT_TRUE(controls.joystick->gameObject().activeSelf());
    EXPECT_FALSE(controls.button->gameObject().activeSelf());
    machine->StartCombat();
    auto prepare = machine->PrepareNextGrabberAsync(1, 1, {});
    // Bounded at 600 steps, so a preparation that never finishes fails the assertion below instead
    // of hanging the run.
    for (int i = 0; i < 600 && !prepare.IsCompleted(); ++i) Step();
    ASSERT_TRUE(prepare.IsCompletedSuccessfully());
    machine->SetActiveControlGrabber(true);
    Step();

    const float start = machine->GrabberPosition().x;
    pointer.Down({540, 300});
    Step();
    // A drag of 300 is past the range of 128, so the claw gets the full push of 1.
    pointer.MoveTo({540 + 300, 300});
    Step(20);
    const float moved = machine->GrabberPosition().x;
    EXPECT_GT(moved, start + 0.2f);
    pointer.Up({540 + 300, 300});
    Step(2);  // the release, then one fixed step at most
    const float stopped = machine->GrabberPosition().x;
    // The claw must hold still over these steps; any drift would mean the stick's value outlived
    // the release.
    Step(10);
    EXPECT_NEAR(machine->GrabberPosition().x, stopped, 1e-3);

    pointer.Down({100, 300});
    Step();
    pointer.Up({100, 300});
    Step(30);
    // A tap at x 100 pushes left at half strength for a tenth of a second. With the default
    // manualMoveSpeedX of 4 that is 4 * 0.5 * 0.1 = 0.2 units, and the tolerance absorbs a fixed
    // step more or less.
    EXPECT_NEAR(machine->GrabberPosition().x, stopped - 0.2f, 0.1f);
}

}  // namespace
}  // namespace Game

/*
 * Drives the input manager through simulated frames, queuing pointer or touch events and then
 * stepping the frame loop and the manager together. Positions are given in world units and
 * converted to pixels, so expected distances can be compared directly with the thresholds. The
 * manager's state is static, so the fixture resets it around each test. The cases cover
 * classification, event order, clicks within one frame, touches, use before initialisation, and
 * the settings file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/screen/cam.h"
#include "kit/input/g_input_manager.h"
#include "kit/input/input_settings.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_world.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"

namespace Quendar::Core {
namespace {

using namespace platform;

// The camera sits at the origin: the screen centre (540, 1080) is world (0, 0), 100 px a unit.
constexpr Vector2 kCentre{540, 1080};
// Taps stay under 0.5 units and 0.3 s; swipes cover at least 2 units within 0.5 s. The last value
// is a squared distance, so a press counts as moved beyond 2 units.
constexpr InputConfiguration kConfig{0.5f, 0.3f, 2.0f, 0.5f, 4.0f};

// Provides a main camera because without one the manager reports every world position as zero, and
// all gestures would have no length.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        GInputManager::ResetForTesting();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag(Camera::kMainCameraTag);
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override {
        GInputManager::ResetForTesting();
        FrameLoop::ResetForTesting();
    }
    // One 0.1 s frame, then the manager's update as the UI controller runs it.
    void Frame() {
        // The step comes first so that the manager's update sees the events queued for this frame.
        FrameLoop::Main().Step(0.1);
        GInputManager::Update();
    }
    void Pointer(PointerPhase phase, Vector2 world) {
        // World (1, 0) becomes pixel (640, 1080).
        InputSystem::Main().QueuePointer({phase, kCentre + world * 100.0f});
    }
    void Touch(TouchPhase phase, Vector2 world, int id = 0) {
        InputSystem::Main().QueueTouch({id, phase, kCentre + world * 100.0f});
    }
    Camera* camera = nullptr;
};

TEST_F(InputManagerTest, PressesAreClassifiedByDistanceAndUnscaledTime) {
    struct Case {
        float distance;
        int frames;  // 0.1 s each between press and release
        InputType type;
        bool moved;
    };
    // One row for each way to miss a limit. Moving 0.2 units is a tap after 0.1 s but a drag after
    // 0.6 s; 3 units is a swipe after 0.2 s but a drag after 0.8 s. One unit in 0.2 s is too far
    // for a tap and too short for a swipe, so it is a drag that has not moved.
    const std::vector<Case> cases = {
        {0.2f, 1, InputType::Tap, false},  {0.2f, 6, InputType::Drag, false},
        {3.0f, 2, InputType::Swipe, true}, {3.0f, 8, InputType::Drag, true},
        {1.0f, 2, InputType::Drag, false}, {2.5f, 2, InputType::Swipe, true},
    };
    ConsoleCapture capture;
    GInputManager::Initialize(kConfig);
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "GInputManager Initialize"));
    EXPECT_FALSE(GInputManager::IsTouchInput());
    Time::setTimeScale(3);  // the gestures keep real time
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " after " << c.frames);
        Pointer(PointerPhase::Down, {});
        Frame();
        // While the press is held nothing has been classified.
        EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::None);
        // Starts at 1 because the frame carrying the release below is the last of the count.
        for (int i = 1; i < c.frames; ++i) Frame();
        Pointer(PointerPhase::Move, {c.distance, 0});
        Pointer(PointerPhase::Up, {c.distance, 0});
        Frame();
        auto data = GInputManager::GetSnapshot();
        EXPECT_EQ(data.Type, c.type);
        // Scaled time would give three times this value.
        EXPECT_NEAR(data.TimeSincePressed, 0.1f * c.frames, 1e-4);
        EXPECT_NEAR(data.Direction.x, c.distance, 1e-4);
        EXPECT_NEAR(data.Position.x, c.distance, 1e-4);
        EXPECT_EQ(GInputManager::IsMoved(), c.moved);
        EXPECT_EQ(GInputManager::IsHolding(), c.type == InputType::Drag && !c.moved);
        // A frame without a press or release clears the stored result.
        Frame();
        EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::None);
        EXPECT_FALSE(GInputManager::IsHolding());
        Pointer(PointerPhase::Move, {});
        Frame();
    }
}

TEST_F(InputManagerTest, AMoveSeenDuringThePressStaysEvenWhenReleasedAtTheStart) {
    GInputManager::Initialize(kConfig);
    Pointer(PointerPhase::Down, {});
    Frame();
    Pointer(PointerPhase::Move, {3, 0});
    Frame();
    // Three units in 0.1 s make a swipe. This forced call also sets the moved flag, since 9
    // exceeds 4; Update alone does not measure a press in progress, so the later IsMoved check
    // depends on it.
    EXPECT_EQ(GInputManager::GetSnapshot(true).Type, InputType::Swipe);  // forced: evaluates now
    EXPECT_EQ(GInputManager::GetSnapshot(false).Type, InputType::None);
    Pointer(PointerPhase::Move, {0, 0});
    Pointer(PointerPhase::Up, {0, 0});
    Frame();
    EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::Tap);  // back at the start in time
    EXPECT_TRUE(GInputManager::IsMoved());
    EXPECT_FALSE(GInputManager::IsHolding());

    // A move of exactly 2 units (squared 4) is not more than the threshold.
    Frame();
    // The frame before this press clears the earlier result, and the press resets the moved flag.
    Pointer(PointerPhase::Down, {});
    Frame();
    for (int i = 0; i < 5; ++i) Frame();
    Pointer(PointerPhase::Move, {2, 0});
    Frame();
    EXPECT_FALSE(GInputManager::IsMoved());
    Pointer(PointerPhase::Up, {2, 0});
    Frame();
    // The release comes seven frames after the press, at 0.7 s. Two units would be enough for a
    // swipe, but the time is over 0.5 s.
    EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::Drag);
    EXPECT_TRUE(GInputManager::IsHolding());
}

TEST_F(InputManagerTest, ReleasesRaiseOnPressedInOrderBeforeClassifying) {
    GInputManager::Initialize(kConfig);
    std::vector<std::string> calls;
    auto a = GInputManager::OnPressed().Subscribe([&](Vector2 p) {
        calls.push_back("a " + std::to_string(static_cast<int>(p.x)));
        // The pointer is already up here, but the manager does not classify while it is raising
        // the event.
        EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::None);  // not classified yet
    });
    auto b = GInputManager::OnPressed().Subscribe([&](Vector2) { calls.push_back("b"); });
    Pointer(PointerPhase::Down, {});
    Frame();
    EXPECT_TRUE(calls.empty());
    Pointer(PointerPhase::Up, {1, 0});
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a 640", "b"}));

    // A press on the frame after a release begins before the old classification clears; the
    // clearing on the next quiet frame then ends the tracking of that press too.
    Pointer(PointerPhase::Down, {1, 0});
    Frame();
    // This is still the previous press's result: 1 unit in 0.1 s, a drag.
    EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::Drag);
    Frame();
    EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::None);
    // Even a forced snapshot is empty once tracking has ended.
    EXPECT_EQ(GInputManager::GetSnapshot(true).Type, InputType::None);
}

// A quick mouse click, or one during a slow frame, brings its press and release to one poll.
TEST_F(InputManagerTest, AClickWithinOneFrameIsRaisedAndClassifiedAsATap) {
    GInputManager::Initialize(kConfig);
    int pressed = 0;
    auto counted = GInputManager::OnPressed().Subscribe([&](Vector2) { ++pressed; });
    Pointer(PointerPhase::Down, {});
    Pointer(PointerPhase::Up, {});
    // Both events arrive in one poll, with the button already up, so Update goes on to the
    // release. Zero distance in zero time is a tap.
    Frame();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::Tap);
    Frame();
    EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::None);
    EXPECT_EQ(pressed, 1);
}

TEST_F(InputManagerTest, TheTouchProviderFollowsTheFirstFingerOnly) {
    // Must precede Initialize, which chooses the provider from the device type.
    InputSystem::Main().SetDeviceType(DeviceType::Handheld);
    ConsoleCapture capture;
    GInputManager::Initialize(kConfig);
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "TouchInputProvider Initialize"));
    EXPECT_TRUE(GInputManager::IsTouchInput());
    EXPECT_TRUE(InputSystem::Main().touchTrackingEnabled());

    Frame();
    Vector2 none = GInputManager::MousePos();
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0 && std::isinf(none.y) && none.y < 0);
    auto world = GInputManager::GetMouseWorldPos(camera);
    ASSERT_TRUE(world.IsErr());
    EXPECT_EQ(*world.Message, "");
    // The provider's error reaches the core's pointer query through the source installed by
    // Initialize.
    EXPECT_TRUE(Cam::MousePosition().IsErr());

    int pressed = 0;
    auto sub = GInputManager::OnPressed().Subscribe([&](Vector2) { ++pressed; });
    Touch(TouchPhase::Began, {1, 1});
    Frame();
    EXPECT_TRUE(GInputManager::GetMouseDown());
    EXPECT_FALSE(GInputManager::IsHandled());  // nothing of the UI under the finger
    Touch(TouchPhase::Began, {-4, 0}, 1);      // a second finger is ignored
    Touch(TouchPhase::Moved, {3, 1});
    Frame();
    EXPECT_TRUE(GInputManager::GetMouse());
    EXPECT_NEAR(Cam::MousePosition().Unwrap().x, 3, 1e-4);  // the core's pointer asks the provider
    Touch(TouchPhase::Ended, {-4, 0}, 1);
    Touch(TouchPhase::Ended, {3, 1});
    Frame();
    EXPECT_TRUE(GInputManager::GetMouseUp());
    EXPECT_EQ(pressed, 1);
    // From (1, 1) to (3, 1) is exactly 2 units in 0.2 s, and the swipe minimum is inclusive.
    EXPECT_EQ(GInputManager::GetSnapshot().Type, InputType::Swipe);

    // A cancelled finger reports no release: the press stays tracked until the next one.
    Frame();
    Touch(TouchPhase::Began, {0, 0});
    Frame();
    Touch(TouchPhase::Canceled, {0, 0});
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(pressed, 1);
    // With no finger down the position falls back to zero, which is also where this press began.
    // Zero distance after 0.4 s is too slow for a tap, hence a drag; an untracked press would give
    // None.
    EXPECT_EQ(GInputManager::GetSnapshot(true).Type, InputType::Drag);  // still tracked
}

TEST_F(InputManagerTest, QueriesBeforeInitializeFail) {
    // This query returns an error without a provider, whereas GetMouse below throws.
    auto world = GInputManager::GetMouseWorldPos(camera);
    ASSERT_TRUE(world.IsErr());
    EXPECT_EQ(*world.Message, "");
    try {
        GInputManager::GetMouse();
        FAIL() << "no provider yet";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::InvalidOperation);
        EXPECT_NE(std::string(e.Message()).find("GInputManager"), std::string::npos);
    }
    // No press is being tracked, so the call returns before it needs a provider.
    EXPECT_EQ(GInputManager::GetSnapshot(true).Type, InputType::None);
}

TEST_F(InputManagerTest, TheGestureSettingsAreReadFromTheirCatalogueEntry) {
    auto loaded = InputSettings::Load();
    ASSERT_FALSE(loaded.IsErr()) << *loaded.Message;
    const auto& c = loaded.Unwrap();
    // The comparisons are exact, so the settings file and kDefaults must be changed together.
    const auto& d = InputSettings::kDefaults;
    EXPECT_EQ(c.MaxTapDistance, d.MaxTapDistance);
    EXPECT_EQ(c.MaxTapTime, d.MaxTapTime);
    EXPECT_EQ(c.MinSwipeDistance, d.MinSwipeDistance);
    EXPECT_EQ(c.MaxSwipeTime, d.MaxSwipeTime);
    EXPECT_EQ(c.MoveThreshold, d.MoveThreshold);

    // Each document is paired with text its error must contain: one has the wrong shape, and the
    // others have a missing, a non-numeric and a negative field.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"[1]", "not a JSON object"},
        {R"({"MaxTapDistance": 1, "MaxTapTime": 1, "MinSwipeDistance": 1, "MaxSwipeTime": 1})",
         "\"MoveThreshold\""},
        {R"({"MaxTapDistance": "far", "MaxTapTime": 1, "MinSwipeDistance": 1, "MaxSwipeTime": 1,
             "MoveThreshold": 1})",
         "\"MaxTapDistance\""},
        {R"({"MaxTapDistance": 1, "MaxTapTime": -1, "MinSwipeDistance": 1, "MaxSwipeTime": 1,
             "MoveThreshold": 1})",
         "\"MaxTapTime\""},
    };
    for (const auto& [json, named] : bad) {
        auto r = InputSettings::Parse(json);
        ASSERT_TRUE(r.IsErr()) << json;
        EXPECT_NE(r.Message->find(named), std::string::npos) << *r.Message;
    }
}

}  // namespace
}  // namespace Quendar::Core

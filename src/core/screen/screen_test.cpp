/*
 * Exercises the cached scene camera, the pointer's world position through it and the rectangle
 * helpers, on real scene objects. Input is queued and a frame stepped before the pointer is read.
 * The fixture clears the pointer source as well as the frame loop, since both are shared by the
 * tests. Cam keeps its cached pointer across tests, but compares it with the cameras found in the
 * scenes before using it.
 */
#include <gtest/gtest.h>

#include "core/screen/cam.h"
#include "core/screen/rect_utility.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_world.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"

namespace Quendar::Core {
namespace {

using namespace platform;

class ScreenUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        PointerToWorld::ClearSource();
    }
    void TearDown() override {
        PointerToWorld::ClearSource();
        FrameLoop::ResetForTesting();
    }
};

TEST_F(ScreenUtilsTest, MousePositionNeedsACameraAndAnInputSource) {
    ConsoleCapture capture;
    auto none = Cam::MousePosition();
    EXPECT_TRUE(none.IsErr());
    EXPECT_EQ(*none.Message, "");
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "No Main Camera Found"));

    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag(Camera::kMainCameraTag);
    camObject->AddComponent<Camera>();
    EXPECT_TRUE(Cam::MousePosition().IsErr());  // no input source yet

    PointerToWorld::SetSource(PointerToWorld::MouseSource());
    // The point lies 100 pixels right of the centre of a 1080 x 2160 screen and 50 below it, which
    // gives x = 1 and y = -0.5 in world units.
    InputSystem::Main().QueuePointer({PointerPhase::Move, {540 + 100, 1080 - 50}});
    FrameLoop::Main().Step(1.0 / 60);
    auto p = Cam::MousePosition();
    ASSERT_FALSE(p.IsErr());
    EXPECT_NEAR(p.Unwrap().x, 1, 1e-4);  // 100 px per unit at the reference size
    EXPECT_NEAR(p.Unwrap().y, -0.5f, 1e-4);
    PointerToWorld::SetSource(PointerToWorld::TouchSource());
    // The camera is still there, so this error comes from the source alone.
    EXPECT_TRUE(Cam::MousePosition().IsErr());  // no touch held
}

TEST_F(ScreenUtilsTest, MainKeepsTheFirstActiveCameraOnceAMainCameraExists) {
    ConsoleCapture capture;
    GameObject* first = GameObject::Create("Overlay Camera");  // untagged, found first
    auto* overlay = first->AddComponent<Camera>();
    // An active camera is not enough: without a main camera, Main returns before it searches for
    // one to cache.
    EXPECT_EQ(Cam::Main(), nullptr);  // no camera is tagged main yet
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "No Main Camera Found"));

    GameObject* tagged = GameObject::Create("Main Camera");
    tagged->SetTag(Camera::kMainCameraTag);
    tagged->AddComponent<Camera>();
    // The tagged camera merely opens the way to the search, which returns the first active one.
    EXPECT_EQ(Cam::Main(), overlay);
    tagged->SetActive(false);
    // No active camera is tagged main now, but a live cached one is returned before that is asked.
    EXPECT_EQ(Cam::Main(), overlay);  // cached while it lives
}

TEST_F(ScreenUtilsTest, RectMeasuresAndClamps) {
    GameObject* o = CreateUiObject("R");
    auto* rt = AsRect(o);
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({10, 20});
    rt->SetSizeDelta({100, 50});
    EXPECT_EQ(RectUtility::GetWorldSize(*rt), Vector2(100, 50));
    EXPECT_TRUE(RectUtility::IsMouseOverUI(*rt, {10, 20}));
    // The height 40 is within 20 to 70, so it is x = 110, the excluded maximum edge, that decides.
    EXPECT_FALSE(RectUtility::IsMouseOverUI(*rt, {110, 40}));
    // The element would span -5 to 35; moving it by 15 puts its left edge on the padding at 10.
    EXPECT_FLOAT_EQ(RectUtility::ClampWidth(100, 40, 15, 0.5f, 10), 30);
    // Here it would span 70 to 110, and the right limit is 90, so it moves back by 20.
    EXPECT_FLOAT_EQ(RectUtility::ClampWidth(100, 40, 90, 0.5f, 10), 70);
    EXPECT_FLOAT_EQ(RectUtility::ClampWidth(100, 40, 50, 0.5f, 10), 50);
    EXPECT_EQ(RectUtility::Anchors[4], Vector2(0.5f, 0.5f));
    ConsoleCapture capture;
    auto r = RectUtility::CopyAnchoredPosition(nullptr, rt);
    EXPECT_EQ(*r.Message, "source or target is null");
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "source or target is null"));
}

}  // namespace
}  // namespace Quendar::Core

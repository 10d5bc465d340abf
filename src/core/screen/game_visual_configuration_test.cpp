/*
 * Checks the safe-area ratios and the orthographic size that Initialize derives from a screen.
 * Each test starts from an empty frame loop, the reference ratios and one tagged camera. A test
 * then sets the screen, runs Initialize and reads the static ratios and the camera. Since the
 * ratios are static, they are put back both before and after a test.
 */
#include "core/screen/game_visual_configuration.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"

namespace Quendar::Core {
namespace {

using Visual = GameVisualConfiguration;

class GameVisualConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Visual::ResetForTesting();
        platform::GameObject* object = platform::GameObject::Create("Main Camera");
        object->SetTag(platform::Camera::kMainCameraTag);
        camera = object->AddComponent<platform::Camera>();
        // A size that no case below expects, so an untouched camera can be told from one that was
        // sized.
        camera->SetOrthographicSize(1);
    }
    void TearDown() override {
        Visual::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    platform::Camera* camera = nullptr;
};

TEST_F(GameVisualConfigurationTest, TheRatiosAndTheCameraFollowTheScreenAndItsSafeArea) {
    struct Case {
        const char* name;
        platform::Vector2 size;
        platform::Rect safe;  // empty: the whole screen
        float safeAreaRatio, safeX, safeY, orthographicSize, visibleWidth;
    };
    // For 1080 x 2400 the ratio 2.22 exceeds 2, so the size is 2400 * 10.8 / 2160 * (1080 / 1080)
    // = 12. For 720 x 1600 it is 1600 * 10.8 / 2160 * (1080 / 720), again 12.
    const Case cases[] = {
        {"the reference", {1080, 2160}, {}, 2, 1, 1, 10.8f, 10.8f},
        {"taller: the width stays", {1080, 2400}, {}, 2400.0f / 1080, 0.9f, 2400.0f / 2160, 12, 10.8f},
        {"taller at another size", {720, 1600}, {}, 1600.0f / 720, 0.9f, 1600.0f / 1440, 12, 10.8f},
        // A notch leaves a safe area of exactly 2: the second formula, over the safe area.
        {"a safe area of ratio 2",
         {1080, 2400},
         {0, 120, 1080, 2160},
         2,
         1,
         1,
         2400 * 10.8f / 2160,
         2 * (2400 * 10.8f / 2160) * 1080 / 2400},
        {"wider", {1440, 2160}, {}, 1.5f, 4.0f / 3, 0.75f, 10.8f, 14.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Screen::SetSize(c.size);
        if (c.safe.width > 0) platform::Screen::SetSafeArea(c.safe);
        Visual::Initialize();
        EXPECT_FLOAT_EQ(Visual::SafeAreaRatio, c.safeAreaRatio);
        EXPECT_FLOAT_EQ(Visual::SafeXRatio, c.safeX);
        EXPECT_FLOAT_EQ(Visual::SafeYRatio, c.safeY);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.orthographicSize);
        // Visible width is twice the orthographic size times the aspect: 2 * 12 * 1080 / 2400 =
        // 10.8.
        EXPECT_NEAR(2 * camera->orthographicSize() * c.size.x / c.size.y, c.visibleWidth, 1e-4f);
        // The reset drops the camera along with its scene, so a new one is made for the next case.
        // The ratios need no reset because Initialize overwrites all three.
        platform::FrameLoop::ResetForTesting();
        platform::GameObject* object = platform::GameObject::Create("Main Camera");
        object->SetTag(platform::Camera::kMainCameraTag);
        camera = object->AddComponent<platform::Camera>();
    }
}

TEST_F(GameVisualConfigurationTest, AnEmptySafeAreaKeepsTheRatiosAndTheCamera) {
    platform::Screen::SetSize({1080, 2400});
    platform::Screen::SetSafeArea({0, 0, 0, 0});
    // Both steps refuse the empty area: Initialize skips the ratios, which would divide by zero,
    // and SetupCamera returns before sizing.
    Visual::Initialize();
    EXPECT_FLOAT_EQ(Visual::SafeAreaRatio, 2);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 1);
}

// The boot's game scene holds no camera (its screens are overlay canvases), nor has a run's scene
// before its world is made: the ratios are computed and nothing is logged.
TEST_F(GameVisualConfigurationTest, WithoutASceneCameraTheRatiosAreSetAndNothingIsLogged) {
    // Removes the camera that SetUp made.
    platform::FrameLoop::ResetForTesting();
    platform::ConsoleCapture capture;
    platform::Screen::SetSize({1080, 2400});
    Visual::Initialize();
    EXPECT_FLOAT_EQ(Visual::SafeAreaRatio, 2400.0f / 1080);
    // SetupCamera asks for the main camera before calling Cam::Main, which would log an error when
    // there is none.
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u);
}

}  // namespace
}  // namespace Quendar::Core

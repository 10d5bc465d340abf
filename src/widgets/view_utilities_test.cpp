/*
 * Checks the canvas reference for three screen proportions, the clip length and the overlay's
 * visibility. The screen values are static and the monitor is a shared instance, so the tests put
 * both back for whatever runs next.
 */
#include <gtest/gtest.h>

#include "core/screen/game_visual_configuration.h"
#include "platform/debug_console/frame_rate_monitor.h"
#include "platform/scene/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_fixture.h"
#include "widgets/view_utilities.h"

namespace Game::Widgets {
namespace {

using platform::Vector2;
using Visual = Quendar::Core::GameVisualConfiguration;

class ViewUtilitiesTest : public platform::testing::UiFixture {
protected:
    // Runs after a failed test too, so changed ratios do not leak into later ones.
    void TearDown() override {
        Visual::SafeAreaRatio = 2;
        Visual::SafeXRatio = 1;
        Visual::SafeYRatio = 1;
        UiFixture::TearDown();
    }
};

TEST_F(ViewUtilitiesTest, TheCanvasReferenceFollowsTheScreenProportions) {
    EXPECT_EQ(Visual::SafeAreaRatio, 2);  // the reference screen's until the start-up measures
    auto* scaler = canvasObject->GetComponent<platform::CanvasScaler>();
    auto* area = Node("safe", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<CanvasSafeArea>();
    area->settings.canvasScaler = scaler;
    // The scaler was assigned after the component was added, so the fit is asked for by hand.
    area->Test();
    EXPECT_EQ(scaler->referenceResolution(), Vector2(1080, 2160 * 1));
    Visual::SafeAreaRatio = 1.5f;
    Visual::SafeXRatio = 1.25f;
    area->Test();
    EXPECT_EQ(scaler->referenceResolution(), Vector2(1350, 2160));
    // SafeXRatio is still 1.25 from the step before; the width of 1080 below shows that the taller
    // branch ignores it.
    Visual::SafeAreaRatio = 2.2f;
    Visual::SafeYRatio = 1.1f;
    area->Test();
    // 2160 * 1.1 = 2376, compared as a float because 1.1f is not exact.
    EXPECT_FLOAT_EQ(scaler->referenceResolution().y, 2376);
    EXPECT_FLOAT_EQ(scaler->referenceResolution().x, 1080);
}

TEST_F(ViewUtilitiesTest, ClipLengthsAndTheFrameRateOverlay) {
    auto* animator =
        Node("animated", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Animator>();
    EXPECT_FLOAT_EQ(AnimationUtility::GetCurrentAnimationClipLength(*animator), 0);  // nothing plays
    animator->PlayClip("Open", 0.75f);
    // A longer clip on layer 1, which must not replace the 0.75 of layer 0.
    animator->PlayClip("Blink", 3, 1);
    EXPECT_FLOAT_EQ(AnimationUtility::GetCurrentAnimationClipLength(*animator), 0.75f);

    auto* monitor = platform::FrameRateMonitor::Instance();
    ASSERT_NE(monitor, nullptr);  // development builds have one
    monitor->Reset();
    EXPECT_FALSE(monitor->visible());
    ViewControllerExtensions::ToggleFrameRateMonitor();
    EXPECT_TRUE(monitor->visible());
    // Sixty frames of 1/60 s make one second of samples.
    for (int i = 0; i < 60; ++i) monitor->Sample(1.0 / 60.0);
    EXPECT_NEAR(monitor->FramesPerSecond(), 60, 1);
    ViewControllerExtensions::ToggleFrameRateMonitor();
    EXPECT_FALSE(monitor->visible());
    monitor->Reset();
}

}  // namespace
}  // namespace Game::Widgets

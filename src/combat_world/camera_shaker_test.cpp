/*
 * Raises camera shakes in a headless world, through a feedback player or straight on the shake
 * bus, and checks what they do to the camera and to screen canvases. The fixture makes a HUD
 * canvas, hands it to the world through its settings and puts a shaker on the main camera, so that
 * the world's own set-up joins the two. The tests then step frames and compare the canvas's render
 * mode and sorting order during and after a shake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "combat_world/camera_shaker_manager.h"
#include "combat_world/canvas_wiggle.h"
#include "combat_world/testing/world_test_support.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_shake.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/wiggle.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Game {
namespace {

using platform::RenderMode;

class CameraShakerTest : public Testing::WorldTest {
protected:
    static constexpr int32_t kChannel = 1;

    // The HUD canvas the world registers, the camera's shaker, and the world initialised.
    void SetUp() override {
        WorldTest::SetUp();
        hudNode = platform::CreateUiObject("HudCanvas");
        hudCanvas = hudNode->AddComponent<platform::Canvas>();
        hudCanvas->SetSortingOrder(7);
        wiggle = hudNode->AddComponent<CanvasWiggle>();
        // Differs from the canvas's own 7, so a later read tells whether the end of a shake has
        // written the order: 5 after one, 7 if none reached the canvas.
        wiggle->settings.sortingOrder = 5;
        Build(Headless::HeadlessWorldBuilder().WithSettings(
            [this](CombatWorldSettings& settings, Headless::HeadlessWorld&) {
                settings.canvasWiggle = wiggle;
            }));
        // Has to be on the camera before BuildInitialized(): the world's InitializeAsync looks for
        // it there and registers the canvas with it only then.
        shaker = scene->camera->gameObject().AddComponent<CameraShakerManager>(
            CameraShakerManager::Settings{kChannel, {}});
        BuildInitialized();
        // Until Start has run, the component has no canvas and StartWiggle returns at once.
        Step(1);  // the canvas wiggle starts
    }
    void TearDown() override {
        if (hudNode) platform::GameObject::Destroy(hudNode);
        WorldTest::TearDown();
    }
    float CameraX() const { return scene->camera->transform().localPosition().x; }

    platform::GameObject* hudNode = nullptr;
    platform::Canvas* hudCanvas = nullptr;
    CanvasWiggle* wiggle = nullptr;
    CameraShakerManager* shaker = nullptr;
};

// A critical item impact raises its feedback's shake: the camera wiggles about x 0 and the HUD
// canvas stands in the world until the shake is over, then gets its mode and order back.
TEST_F(CameraShakerTest, AnImpactShakeWigglesTheCameraAndTheRegisteredCanvasFollowsInWorldSpace) {
    ASSERT_EQ(shaker->CanvasWiggles().size(), 1u);
    ASSERT_EQ(shaker->Wiggles().size(), 1u);  // its own, put first
    EXPECT_EQ(CameraX(), 0);
    // Where the canvas's middle is drawn on screen, before and once it stands in the world.
    const platform::Vector2 drawn = hudCanvas->WorldToScreen(hudCanvas->rectTransform().position());
    auto* feedback =
        platform::GameObject::Create("ImpactFeedback", scene->root)->AddComponent<platform::FeedbackPlayer>();
    feedback->shake = {1.0f, 0.4f, 20, false, kChannel};
    feedback->Play();
    EXPECT_TRUE(shaker->IsWiggle());
    EXPECT_EQ(hudCanvas->renderMode(), RenderMode::WorldSpace);
    const platform::Vector2 inWorld = hudCanvas->WorldToScreen(hudCanvas->rectTransform().position());
    EXPECT_NEAR(inWorld.x, drawn.x, 0.5f);
    EXPECT_NEAR(inWorld.y, drawn.y, 0.5f);
    bool moved = false;
    // At a quarter second a frame the one-second shake covers four frames: these three lie inside
    // it, and the two steps after the loop go past its end.
    for (int i = 0; i < 3; ++i) {
        Step(1);
        moved = moved || CameraX() != 0;
        EXPECT_LE(std::fabs(CameraX()), 0.4f + 1e-5f);
        EXPECT_EQ(hudCanvas->renderMode(), RenderMode::WorldSpace);
    }
    EXPECT_TRUE(moved);
    Step(2);
    EXPECT_EQ(CameraX(), 0);
    EXPECT_EQ(hudCanvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(hudCanvas->sortingOrder(), 5);
}

TEST_F(CameraShakerTest, ShakesOnAnotherChannelOrForAnInactiveCanvasLeaveItAlone) {
    platform::CameraShakeBus::Raise({1.0f, 0.4f, 20, false, kChannel + 1});
    EXPECT_FALSE(shaker->IsWiggle());
    EXPECT_FALSE(shaker->Wiggles().front()->IsWigglingPosition());

    wiggle->settings.IsActive = false;
    platform::CameraShakeBus::Raise({0.5f, 0.4f, 20, false, kChannel});
    EXPECT_EQ(hudCanvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    Step(4);
    // EndWiggle returns early for an inactive component too; otherwise the order would now be 5.
    EXPECT_EQ(hudCanvas->sortingOrder(), 7);
}

TEST_F(CameraShakerTest, ACanvasAlreadyInWorldSpaceKeepsItsModeAndGetsBackTheOneItStartedWith) {
    auto* node = platform::CreateUiObject("WorldCanvas");
    auto* canvas = node->AddComponent<platform::Canvas>();
    // Set before the step below, in which Start remembers the mode; EndWiggle later writes that
    // mode back, while StartWiggle leaves a world-space canvas as it is.
    canvas->SetRenderMode(RenderMode::WorldSpace);
    auto* own = node->AddComponent<CanvasWiggle>();
    Step(1);
    shaker->RegisterCanvasWiggle(own);
    platform::CameraShakeBus::Raise({0.5f, 0.2f, 10, false, kChannel});
    EXPECT_EQ(canvas->renderMode(), RenderMode::WorldSpace);
    Step(3);
    EXPECT_EQ(canvas->renderMode(), RenderMode::WorldSpace);
}

}  // namespace
}  // namespace Game

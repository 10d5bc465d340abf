/*
 * Takes the combat world through its life in a headless scene: initialising, placing the camera,
 * starting and disposing a combat, switching screens and shutting down. The scene's log records
 * the calls as text, which pins both what is called and in what order. Tests that compare the
 * whole log clear it after set-up. Tasks that need frames are driven by RunUntil; where it is left
 * out before a completion check, the task has to be complete on return.
 */
#include "combat_world/combat_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat_world/testing/world_test_support.h"
#include "platform/console.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Game {
namespace {

using Calls = std::vector<std::string>;

class CombatWorldTest : public Testing::WorldTest {};

TEST_F(CombatWorldTest, InitializeMakesBothScreensInactiveWithTheCombatScreenLast) {
    BuildInitialized();
    auto* stage = scene->StageEventView();
    auto* combat = scene->CombatView();
    ASSERT_TRUE(stage && combat);
    EXPECT_FALSE(stage->gameObject().activeSelf());
    EXPECT_FALSE(combat->gameObject().activeSelf());
    platform::GameObject* canvas = world().Settings().canvasScreenspace;
    // The combat screen has to be the canvas's last child, so anything added to the canvas after
    // it during initialising breaks this.
    EXPECT_EQ(combat->gameObject().GetSiblingIndex(), canvas->childCount() - 1);
    EXPECT_LT(stage->gameObject().GetSiblingIndex(), combat->gameObject().GetSiblingIndex());
    EXPECT_EQ(scene->log->With("StageEventView.InitializeAsync").size(), 1u);

    const size_t children = canvas->childCount();
    // A second call must succeed at once and change nothing: the canvas keeps its child count and
    // the stage screen is not initialised again.
    auto again = world().InitializeAsync({});
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(again.Result().IsErr());
    EXPECT_EQ(canvas->childCount(), children);
    EXPECT_EQ(scene->log->With("StageEventView.InitializeAsync").size(), 1u);
}

// A set-up that answers an error is no longer taken for success.
TEST_F(CombatWorldTest, InitializeAnswersTheFirstSetUpErrorAndLogsEach) {
    // Only built, not initialised, so that the failures can be planted before the first
    // InitializeAsync.
    Build();
    scene->hud->initializeResult = Quendar::Core::Result<>::Err("no fonts");
    scene->board->initializeResult = Quendar::Core::Result<>::Err("no chapter art");
    platform::ConsoleCapture console;
    auto init = world().InitializeAsync({});
    RunUntil(init);
    ASSERT_TRUE(init.IsCompleted());
    // Both set-ups fail, and the HUD's error is the one answered. The board is set up all the
    // same, as its own logged line shows.
    EXPECT_EQ(init.Result().Message, "no fonts");
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              (Calls{"IngameUIController set-up failed: no fonts", "Board set-up failed: no chapter art"}));
    // A world whose set-up failed still counts as initialised: the next call answers success
    // without trying the HUD again, so only the first caller gets the error.
    EXPECT_TRUE(world().IsInitialized());
    auto again = world().InitializeAsync({});
    EXPECT_FALSE(again.Result().IsErr());
    EXPECT_EQ(scene->log->With("Hud.InitializeAsync").size(), 1u);
}

TEST_F(CombatWorldTest, InitializeCameraPlacesTheAnchorForTallSafeAreas) {
    struct Case {
        platform::Vector2 safeArea;
        float anchorY;
    };
    // A height of 2400 is 240 more than 2160, and the anchor goes down by half of that, 120. At
    // 2160 it stays at 0.
    for (const Case c : {Case{{1080, 2400}, -120}, Case{{1080, 2160}, 0}}) {
        SCOPED_TRACE(c.safeArea.y);
        // Releases the previous scene before the next case builds its own.
        scene.reset();
        Build(Headless::HeadlessWorldBuilder().WithSafeAreaSize(c.safeArea));
        world().InitializeCamera();
        EXPECT_FLOAT_EQ(scene->safeAreaAnchor->anchoredPosition().y, c.anchorY);
        EXPECT_FLOAT_EQ(scene->safeAreaAnchor->anchoredPosition().x, 0);
        const float ppu = scene->camera->PixelsPerUnit();
        // The camera moves the opposite way to the anchor, by the same distance in world units: an
        // anchor at -120 pixels puts it at 120 / ppu.
        EXPECT_NEAR(scene->camera->transform().position().y, -c.anchorY / ppu, 1e-5);
    }
}

TEST_F(CombatWorldTest, WithoutAMainCameraNothingIsPlacedAndTheFocusMovesTheBoardAlone) {
    // The tall safe area would call for a shift if there were a camera to place.
    BuildInitialized(Headless::HeadlessWorldBuilder().WithoutMainCamera().WithSafeAreaSize({1080, 2400}));
    platform::ConsoleCapture console;
    world().InitializeCamera();
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "No Main Camera Found"));

    // Starts the board off centre, so that reaching 0 proves the focus moved it without a camera.
    scene->board->transform().SetPosition({5, 0, 0});
    auto focus = world().FocusOnGrabbingZoneAsync();
    RunUntil(focus);
    EXPECT_TRUE(focus.IsCompletedSuccessfully());
    EXPECT_NEAR(scene->board->transform().position().x, 0, 1e-5);
}

TEST_F(CombatWorldTest, StartCombatTwiceQueuesACollectedItemOnce) {
    BuildInitialized();
    world().StartCombat();
    world().StartCombat();
    // If the second start added a subscription beside the first, this one item would be queued
    // twice.
    machine().CollectedItems().SetValue(Item(7));
    ASSERT_EQ(world().ItemQueue().size(), 1u);
    EXPECT_EQ(scene->log->With("ItemQueue.PushAsync").size(), 1u);
    EXPECT_TRUE(world().IsInCombat());
    // Only the queueing is kept single; the machine is told to start on both calls.
    EXPECT_EQ(scene->log->With("Machine.StartCombat").size(), 2u);
}

TEST_F(CombatWorldTest, DisposeCombatClearsTheBattleAndLeavesTheSpellFlag) {
    BuildInitialized();
    world().StartCombat();
    // Switched off before disposal, so that a disposal that turned the flag back on would fail the
    // last CanUseSpell check.
    world().ActiveSpell(false);
    machine().CollectedItems().SetValue(Item(7));
    scene->log->Clear();
    auto done = world().DisposeCombat();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    // The order is part of the check: the board, the HUD and the combat screen come before the
    // machine's pool and grabber.
    EXPECT_EQ(scene->log->Calls(), (Calls{"Board.Clear", "Hud.DisposeCombat", "CombatView.DisposeCombat",
                                          "Machine.ClearPoolAsync", "Machine.ClearGrabberAsync"}));
    EXPECT_TRUE(world().ItemQueue().empty());
    EXPECT_FALSE(world().IsInCombat());
    EXPECT_FALSE(world().CanUseSpell());
    // The collected-items subscription has ended with the battle.
    machine().CollectedItems().SetValue(Item(8));
    EXPECT_TRUE(world().ItemQueue().empty());
}

TEST_F(CombatWorldTest, ShowingEitherScreenHidesTheOtherInThisOrder) {
    BuildInitialized();
    scene->log->Clear();
    auto combat = world().ShowCombatView({});
    RunUntil(combat);
    ASSERT_TRUE(combat.IsCompletedSuccessfully());
    // No screen was active yet, so there is none to hide. Compare the switch back further down,
    // where StageEventView.HideAsync comes before the combat screen is shown.
    EXPECT_EQ(scene->log->Calls(),
              (Calls{"CombatView.SetupAsync", "CombatView.ShowAsync", "Hud.ActiveNextDayUI off"}));

    scene->log->Clear();
    auto stage = world().ShowStageEventView({});
    EXPECT_EQ(scene->log->Calls(), (Calls{"StageEventView.SetupAsync"}));  // a frame before activating
    RunUntil(stage);
    // The outgoing screen is hidden before the new one is shown, and the next-day UI is switched
    // last.
    EXPECT_EQ(scene->log->Calls(), (Calls{"StageEventView.SetupAsync", "CombatView.HideAsync",
                                          "StageEventView.ShowAsync", "Hud.ActiveNextDayUI on"}));
    EXPECT_TRUE(scene->StageEventView()->gameObject().activeSelf());
    EXPECT_FALSE(scene->CombatView()->gameObject().activeSelf());

    scene->log->Clear();
    auto back = world().ShowCombatView({});
    RunUntil(back);
    EXPECT_EQ(scene->log->Calls(), (Calls{"CombatView.SetupAsync", "StageEventView.HideAsync",
                                          "CombatView.ShowAsync", "Hud.ActiveNextDayUI off"}));

    platform::CancellationTokenSource source;
    source.Cancel();
    // A token cancelled beforehand has to end the switch as cancelled, not as completed.
    auto cancelled = world().ShowCombatView({}, source.Token());
    RunUntil(cancelled);
    EXPECT_TRUE(cancelled.IsCanceled());
    cancelled.MarkObserved();
}

TEST_F(CombatWorldTest, TheStageEventScreenIsDisposedOnDestroyAndAtQuit) {
    BuildInitialized();
    // The quit path disposes the screen while its object still exists, and the later destruction
    // disposes it again, so Dispose has to bear a second call.
    loop().RunQuitPath();
    EXPECT_EQ(scene->log->With("StageEventView.Dispose").size(), 1u);
    // Held separately, so that the counts can be read after the root is destroyed without going
    // through the scene.
    auto log = scene->log;
    platform::GameObject::Destroy(scene->root);
    // Destroy does not act at once: the count stays at 1 until the next step has run.
    EXPECT_EQ(log->With("StageEventView.Dispose").size(), 1u);
    Step();
    EXPECT_EQ(log->With("StageEventView.Dispose").size(), 2u);
}

TEST_F(CombatWorldTest, ForwardsTheTutorialAndHudCalls) {
    BuildInitialized();
    scene->log->Clear();
    world().OnTutorialActiveButton(false);
    world().ToggleFeatures(IIngameUIController::Features::All);
    world().DisposeRun();
    // One tutorial call reaches three receivers in this order, and the feature flags are logged as
    // a number, 7 for All.
    EXPECT_EQ(scene->log->Calls(),
              (Calls{"Player.ActiveButton off", "Spells.ActiveButton off", "CombatView.ActiveButton off",
                     "Hud.ToggleFeatures 7", "Hud.DisposeRun"}));
}

}  // namespace
}  // namespace Game

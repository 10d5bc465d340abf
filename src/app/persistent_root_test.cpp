// The persistent root as the modes outside the battle build it (the preview switch, --loading).
#include "boot/persistent_root.h"

#include <gtest/gtest.h>

#include "app/boot_cli.h"
#include "app/layout_check.h"
#include "boot/entry_point.h"
#include "kit/ui/tooltip_system.h"
#include "meta_ui/rewards/power_toast/power_notification.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/cancellation.h"

namespace Game::App {
namespace {

TEST(PersistentRootTest, ItsStartMakesTheTooltipLayerReadyAndItIsTheOnlyOne) {
    platform::FrameLoop::ResetForTesting();
    clawrun::RegisterAllLayoutReaders();
    platform::ConsoleCapture quiet(false);
    const Boot::PersistentRoot root = Boot::BuildPersistentRoot();
    ASSERT_NE(root.tooltips, nullptr);
    EXPECT_EQ(Boot::EntryPoint::Instance()->gameObject().root(), root.root);
    platform::CancellationTokenSource quit;
    auto started = Boot::InitializeNavigationAsync(root, quit.Token());
    for (int i = 0; i < 600 && !started.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60);
    ASSERT_TRUE(started.IsCompletedSuccessfully());
    ASSERT_FALSE(started.Result().IsErr()) << *started.Result().Message;

    // A tap on an icon outside the battle finds its tooltip popups made.
    auto* layer = Quendar::Core::Utils::TooltipSystem::Instance();
    EXPECT_EQ(layer, root.tooltips);
    EXPECT_NE(layer->keywordTooltip(), nullptr);
    EXPECT_NE(layer->enemyIntentTooltip(), nullptr);
    EXPECT_NE(layer->economyTooltip(), nullptr);
    EXPECT_EQ(
        platform::SceneManager::Main().FindObjectsOfType<Quendar::Core::Utils::TooltipSystem>(true).size(),
        1u);
    quit.Cancel();
    platform::LayoutLoader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}

// The boot subscribes the root's own toast; before there is a root it has nothing to subscribe and
// makes no bare one (which would never be drawn).
TEST(PersistentRootTest, ItHoldsTheHiddenCombatPowerToastTheBootsLinkLooksFor) {
    using Frontend::UI::Popup::PowerNotification;
    platform::FrameLoop::ResetForTesting();
    clawrun::RegisterAllLayoutReaders();
    platform::ConsoleCapture quiet(false);
    ASSERT_EQ(Boot::CurrentPersistentRoot().root, nullptr);
    BootedGame game;
    GameBootLinks(game, false).initializePowerNotification();
    EXPECT_TRUE(
        quiet.Contains(platform::ConsoleLevel::Error, "The persistent root has no combat-power toast"));
    EXPECT_FALSE(PowerNotification::IsExist());
    EXPECT_TRUE(platform::SceneManager::Main().FindObjectsOfType<PowerNotification>(true).empty());

    // The first test's root went with its loop; its ports stay installed.
    GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
    GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
    Navigation::View::ViewController::ResetForTesting();
    Navigation::Popup::PopupController::ResetForTesting();
    const Boot::PersistentRoot root = Boot::BuildPersistentRoot();
    ASSERT_TRUE(PowerNotification::IsExist());
    PowerNotification* toast = PowerNotification::Instance();
    EXPECT_EQ(toast->gameObject().root(), root.root);
    EXPECT_FALSE(toast->IsShowing());
    platform::LayoutLoader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Game::App

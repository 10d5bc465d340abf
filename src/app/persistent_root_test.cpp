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
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

// A root's controllers install process-wide ports; each case takes them away again, so the binary's
// later cases (the battle window's) install their own.
class PersistentRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        clawrun::RegisterAllLayoutReaders();
    }
    void TearDown() override {
        platform::LayoutLoader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
        Navigation::View::ViewController::ResetForTesting();
        Navigation::Popup::PopupController::ResetForTesting();
    }
};

TEST_F(PersistentRootTest, ItsStartMakesTheTooltipLayerReadyAndItIsTheOnlyOne) {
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
}

// The boot subscribes the root's own toast; before there is a root it has nothing to subscribe and
// makes no bare one (which would never be drawn).
TEST_F(PersistentRootTest, ItHoldsTheHiddenCombatPowerToastTheBootsLinkLooksFor) {
    using Frontend::UI::Popup::PowerNotification;
    platform::ConsoleCapture quiet(false);
    ASSERT_EQ(Boot::CurrentPersistentRoot().root, nullptr);
    BootedGame game;
    GameBootLinks(game, false).initializePowerNotification();
    EXPECT_TRUE(
        quiet.Contains(platform::ConsoleLevel::Error, "The persistent root has no combat-power toast"));
    EXPECT_FALSE(PowerNotification::IsExist());
    EXPECT_TRUE(platform::SceneManager::Main().FindObjectsOfType<PowerNotification>(true).empty());

    const Boot::PersistentRoot root = Boot::BuildPersistentRoot();
    ASSERT_TRUE(PowerNotification::IsExist());
    PowerNotification* toast = PowerNotification::Instance();
    EXPECT_EQ(toast->gameObject().root(), root.root);
    EXPECT_FALSE(toast->IsShowing());
}

}  // namespace
}  // namespace Game::App

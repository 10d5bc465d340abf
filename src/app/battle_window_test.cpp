// The battle in the window as a person plays it, stepped headless through the window's own driver
// on a stand-in surface: a thinking player is never ended as stuck, the ended battle stays under
// its result panel, and each way of leaving ends it cleanly after the quit path.
#include "app/battle_window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/presented_battle_ports.h"
#include "app/register_all_bindings.h"
#include "boot/persistent_root.h"
#include "boot/world/battle_scene.h"
#include "combat_presentation/hud/ingame_ui_controller.h"
#include "kit/ui/tooltip_system.h"
#include "meta_ui/home/settings/setting_popup.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render_system.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "run/combat_model/animation_clip.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {
namespace {

using Headless::BattleFrame;
using Headless::BattleHarness;
using Headless::BattleInput;
using Headless::BattleResultKind;

class WindowEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterAllBindings();
        ASSERT_EQ(BattleHarness::LoadTables(), "");
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// A window that nobody sees: an offscreen picture, and events a test sends by hand.
class StandInSurface final : public BattleWindowSurface {
public:
    // Runs before each frame's events are read, with the frames presented so far; false closes.
    std::function<bool(int64_t)> onPump;
    int64_t presented = 0;

    platform::Renderer& Target() override { return *target_; }
    bool PumpEvents(platform::InputSystem&) override { return !onPump || onPump(presented); }
    void Present() override { ++presented; }

private:
    // Small: the draw list is what the tests read, and a small picture draws quickly.
    std::unique_ptr<platform::Renderer> target_ = platform::Renderer::CreateOffscreen(54, 108);
};

BattleWindowRun Lone(BattleInput input) {
    BattleWindowRun run;
    run.battle.scene = [] {
        Headless::InstallPresentedBattleStandIns();
        return std::make_unique<Boot::World::BattleScene>();
    };
    run.battle.screenWidth = 540;
    run.battle.screenHeight = 1080;
    run.battle.input = input;
    run.frameSeconds = [] { return BattleHarness::kFrameSeconds; };
    return run;
}

bool LastFrameShows(const std::string& text) {
    for (const auto& quad : platform::RenderSystem::Main().lastFrame().quads)
        if (quad.source.text.find(text) != std::string::npos) return true;
    return false;
}

// Nobody touches the claw for ten minutes of game time: the battle waits in its grab all along and
// is still playing, with no stuck line; then the window closes as it does when asked.
TEST(BattleWindowTest, AThinkingPlayerIsNeverEndedAsStuck) {
    BattleWindowRun run = Lone(BattleInput::None);
    // Long frames, as a slow machine has them, keep the ten minutes short to step.
    run.frameSeconds = [] { return 0.2; };
    double waitingSince = -1, held = 0;
    bool leftTheGrab = false;
    run.battle.afterFrame = [&](const BattleFrame& frame) {
        const double now = platform::Time::time();
        if (frame.clawWaiting && waitingSince < 0) waitingSince = now;
        if (waitingSince < 0) return true;
        leftTheGrab = leftTheGrab || !frame.clawWaiting;
        held = now - waitingSince;
        return held < 10 * 60;
    };
    StandInSurface surface;
    platform::ConsoleCapture capture(false);
    const BattleWindowResult result = PlayBattleInWindow(surface, std::move(run));
    EXPECT_GE(held, 600.0);
    EXPECT_FALSE(leftTheGrab);
    EXPECT_EQ(result.report.result, BattleResultKind::Stopped) << result.report.ResultLine();
    EXPECT_FALSE(result.report.stuckNow);
    EXPECT_EQ(result.code, 0);
    for (const auto& entry : result.report.console) EXPECT_EQ(entry.text.find("stuck"), std::string::npos);
}

// The in-run settings' Quit, tapped through the pointer: the popup closes, the main menu is asked
// for, and with no menu behind the window's battle that request closes the window cleanly.
TEST(BattleWindowTest, QuitInTheInRunSettingsClosesTheWindow) {
    using Navigation::Popup::PopupController;
    using Navigation::Popup::PopupIndex;
    BattleWindowRun run = Lone(BattleInput::None);
    platform::ScriptedPointer pointer;
    int phase = 0, wait = 0;
    std::vector<PopupIndex> tops;
    auto centre = [](platform::GameObject& node) {
        return platform::ScriptedPointer::CenterOf(*platform::AsRect(&node));
    };
    run.battle.afterFrame = [&](const BattleFrame& frame) {
        if (wait > 0) {
            --wait;
            return true;
        }
        if (phase == 0) {
            if (!frame.clawWaiting) return true;
            auto huds = platform::SceneManager::Main().FindObjectsOfType<Hud::IngameUIController>();
            if (huds.empty()) return false;
            pointer.Click(centre(huds.front()->settings.btnSetting->gameObject()));
        } else if (phase == 1) {
            tops.push_back(PopupController::Instance()->GetTopPopup());
            std::shared_ptr<GameSystem::IPopupView> popup;
            if (!PopupController::Instance()->TryGetPopup(PopupIndex::Setting, popup)) return false;
            auto* settings = dynamic_cast<MetaUI::Home::HomeSettings::SettingPopup*>(popup.get());
            if (!settings) return false;
            pointer.Click(centre(settings->btnQuit->gameObject()));
        } else {
            tops.push_back(PopupController::Instance()->GetTopPopup());
        }
        ++phase;
        wait = 30;
        return true;
    };
    StandInSurface surface;
    platform::ConsoleCapture capture(false);
    const BattleWindowResult result = PlayBattleInWindow(surface, std::move(run));
    EXPECT_EQ(result.closedBy, "a request for the main menu");
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.report.result, BattleResultKind::Stopped) << result.report.ResultLine();
    // Closed before the request: the settings were gone by the next look.
    EXPECT_EQ(tops, std::vector<PopupIndex>{PopupIndex::Setting});
    EXPECT_FALSE(LoadingViewController::IsInstalled());
    for (const auto& entry : result.report.console)
        EXPECT_NE(entry.level, platform::ConsoleLevel::Exception) << entry.text;
}

// The battle's screens sit on the persistent root's navigation root: while the battle plays, one
// view and one popup controller are alive, both the ports, and one tooltip layer, its tooltips
// made; the root goes with the scene.
TEST(BattleWindowTest, TheBattleUsesThePersistentRootsNavigationRootAlone) {
    BattleWindowRun run = Lone(BattleInput::None);
    size_t popupControllers = 0, viewControllers = 0, tooltipLayers = 0;
    bool tooltipsMade = false;
    Boot::PersistentRoot seen;
    const void* port = nullptr;
    run.battle.afterFrame = [&](const BattleFrame&) {
        auto& scene = platform::SceneManager::Main();
        popupControllers = scene.FindObjectsOfType<Navigation::Popup::PopupController>(true).size();
        viewControllers = scene.FindObjectsOfType<Navigation::View::ViewController>(true).size();
        tooltipLayers = scene.FindObjectsOfType<Quendar::Core::Utils::TooltipSystem>(true).size();
        if (auto* layer = Quendar::Core::Utils::TooltipSystem::Instance())
            tooltipsMade = layer->keywordTooltip() && layer->enemyIntentTooltip() && layer->economyTooltip();
        seen = Boot::CurrentPersistentRoot();
        port = &GameSystem::Port<GameSystem::IPopupController>::Get();
        return false;
    };
    StandInSurface surface;
    platform::ConsoleCapture capture(false);
    (void)PlayBattleInWindow(surface, std::move(run));
    EXPECT_EQ(popupControllers, 1u);
    EXPECT_EQ(viewControllers, 1u);
    EXPECT_EQ(tooltipLayers, 1u);
    EXPECT_TRUE(tooltipsMade);
    ASSERT_NE(seen.popups, nullptr);
    EXPECT_EQ(port, static_cast<const GameSystem::IPopupController*>(seen.popups));
    EXPECT_EQ(Boot::CurrentPersistentRoot().root, nullptr);
}

enum class Leave { Escape, Close, Sigterm, Sigint };
enum class When { DuringTheDrop, AfterTheResult };

struct QuitCase {
    const char* name;
    Leave leave;
    When when;
    const char* closedBy;
};

class BattleWindowQuitTest : public ::testing::TestWithParam<QuitCase> {
protected:
    void SetUp() override { platform::FrameLoop::InstallSignalHandlers(); }
    void TearDown() override { platform::FrameLoop::ResetSignalForTesting(); }
};

// Each way of leaving, in the first drop or over the result panel: the process's end is clean
// (the quit path ran, one closing line naming why, the help's exit code 0), and after the result
// the frames kept drawing the panel.
TEST_P(BattleWindowQuitTest, ItEndsCleanlyWithTheQuitPath) {
    const QuitCase& c = GetParam();
    const bool afterResult = c.when == When::AfterTheResult;
    // The policy plays the claw through the pointer, as a person's finger would, to reach a result.
    BattleWindowRun run = Lone(afterResult ? BattleInput::Pointer : BattleInput::None);
    bool quitPathRan = false;
    platform::Subscription onQuit;
    run.battle.beforeRun = [&](BaseGameplayModeData&) {
        onQuit = platform::FrameLoop::Main().OnApplicationQuit().Subscribe([&] { quitPathRan = true; });
    };
    int64_t endedAt = -1;
    bool panelShown = false, dropping = false;
    run.battle.afterFrame = [&](const BattleFrame& frame) {
        dropping = false;
        for (const auto& played : *frame.clips)
            if (played.clip->type() == AnimationClip::Type::DropItemToPool && played.endFrame < 0 &&
                !played.failed)
                dropping = true;
        return true;
    };
    StandInSurface surface;
    // Left while the first drop's items fall, or 30 frames after the panel came.
    surface.onPump = [&](int64_t presented) {
        if (afterResult) {
            if (endedAt < 0 && LastFrameShows("Escape or close the window")) endedAt = presented;
            if (endedAt < 0 || presented < endedAt + 30) return true;
            panelShown = LastFrameShows("Escape or close the window");
        } else if (!dropping) {
            return true;
        }
        switch (c.leave) {
            case Leave::Escape:
                platform::InputSystem::Main().QueueKey("escape", true);
                return true;
            case Leave::Close:
                return false;
            case Leave::Sigterm:
                std::raise(SIGTERM);
                return true;
            case Leave::Sigint:
                std::raise(SIGINT);
                return true;
        }
        return true;
    };
    platform::ConsoleCapture capture(false);
    const BattleWindowResult result = PlayBattleInWindow(surface, std::move(run));
    EXPECT_TRUE(quitPathRan);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.closedBy, c.closedBy);
    std::string closing;
    for (const auto& entry : capture.Entries())
        if (entry.text.rfind("clawrun: window closed after ", 0) == 0) closing += entry.text + "\n";
    EXPECT_EQ(closing, "clawrun: window closed after " + std::to_string(result.frames) + " frames (" +
                           c.closedBy + ")\n");
    if (afterResult) {
        EXPECT_TRUE(result.report.result == BattleResultKind::Win ||
                    result.report.result == BattleResultKind::Lose)
            << result.report.ResultLine();
        EXPECT_GE(result.panelFrames, 30);
        EXPECT_TRUE(panelShown);
    } else {
        EXPECT_EQ(result.report.result, BattleResultKind::Stopped) << result.report.ResultLine();
        EXPECT_EQ(result.panelFrames, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BattleWindowQuitTest,
    ::testing::Values(QuitCase{"EscapeInTheDrop", Leave::Escape, When::DuringTheDrop, "Escape"},
                      QuitCase{"CloseInTheDrop", Leave::Close, When::DuringTheDrop, "the window's close"},
                      QuitCase{"SigtermInTheDrop", Leave::Sigterm, When::DuringTheDrop, "SIGTERM"},
                      QuitCase{"SigintInTheDrop", Leave::Sigint, When::DuringTheDrop, "SIGINT"},
                      QuitCase{"EscapeAfterTheResult", Leave::Escape, When::AfterTheResult, "Escape"},
                      QuitCase{"CloseAfterTheResult", Leave::Close, When::AfterTheResult,
                               "the window's close"},
                      QuitCase{"SigtermAfterTheResult", Leave::Sigterm, When::AfterTheResult, "SIGTERM"}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::App

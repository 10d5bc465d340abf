#include "app/presented_battle_cli.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <utility>

#include "app/battle_window.h"
#include "app/clawrun_options.h"
#include "app/command_line.h"
#include "app/game_mode.h"
#include "app/game_start.h"
#include "app/headless/presented_battle_ports.h"
#include "app/layout_check.h"
#include "boot/world/battle_scene.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "platform/audio/mixer_sound_manager.h"
#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/render_system.h"
#include "run/services/settings/settings_api.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;

constexpr int kWidth = 540, kHeight = 1080;

BattleOptions PresentedOptions(const PresentedBattle& presented) {
    BattleOptions options = presented.battle.options;
    options.scene = [] {
        // The run ports the screen's battle reaches beyond the headless one's, once the harness
        // has installed the run's own.
        InstallPresentedBattleStandIns();
        return std::make_unique<Boot::World::BattleScene>();
    };
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    return options;
}

// Refuses a battle or class without a row before anything opens.
bool Checked(const BattleOptions& options) {
    if (auto error = BattleHarness::LoadTables(); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return false;
    }
    if (auto error = BattleHarness::CheckOptions(options); !error.empty()) {
        std::cerr << "clawrun: " << error << "\n";
        return false;
    }
    return true;
}

bool WriteTrace(const std::string& file, const BattleReport& report) {
    if (file.empty()) return true;
    std::ofstream out(file, std::ios::binary);
    out << report.trace.Text();
    if (!out) {
        std::cerr << "clawrun: cannot write " << file << "\n";
        return false;
    }
    return true;
}

int Screenshot(const PresentedBattle& presented) {
    BattleOptions options = PresentedOptions(presented);
    if (!Checked(options)) return 1;
    auto target = platform::Renderer::CreateOffscreen(kWidth, kHeight);
    bool written = false, tried = false;
    BattleFrame shot;
    auto draw = [&] {
        tried = true;
        platform::RenderSystem::Main().SetTarget(target.get());
        platform::RenderSystem::Main().RenderFrame();
        written = target->SavePng(presented.screenshot);
    };
    // Only the frame written is drawn: the frames before it are laid out and played as drawn ones
    // are, and drawing each (about 5 ms) made a screenshot late in a battle take half a minute.
    options.afterFrame = [&](const BattleFrame& frame) {
        const bool wanted = presented.frames >= 0 ? frame.frame >= presented.frames : frame.clawWaiting;
        if (!wanted && !frame.ended) return true;
        shot = frame;
        draw();
        return false;
    };
    // A battle that ended shows its result panel on its last frame, as the window does.
    options.afterEnd = [&](const BattleReport& report) {
        const BattleResultPanel panel(report);
        platform::FrameLoop::Main().Step(BattleHarness::kFrameSeconds);
        draw();
    };
    const BattleReport report = BattleHarness::Play(options);
    platform::RenderSystem::Main().SetTarget(nullptr);
    if (report.result == BattleResultKind::SetupFailed) {
        std::cerr << "clawrun: " << report.error << "\n";
        return 1;
    }
    if (!tried) {
        std::cerr << "clawrun: the battle drew no frame to write (" << report.ResultLine() << ")\n";
        return 1;
    }
    if (!written) {
        std::cerr << "clawrun: cannot write " << presented.screenshot << "\n";
        return 1;
    }
    std::string line = "clawrun: wrote " + presented.screenshot + " (frame " + std::to_string(shot.frame) +
                       ", turn " + std::to_string(shot.turn);
    if (shot.ended && (presented.frames < 0 || shot.frame < presented.frames))
        line += presented.frames >= 0 ? "; the battle ended before frame " +
                                            std::to_string(presented.frames) + ": its last frame"
                                      : "; no claw waited: the battle's last frame";
    std::cout << line << ")\n";
    // The presented battle's result, as the headless battle prints it.
    std::cout << report.ResultLine() << "\n";
    if (!WriteTrace(presented.battle.traceFile, report)) return 1;
    return report.result == BattleResultKind::Stuck ? 3 : 0;
}

// The desktop window as the battle's surface.
class DesktopSurface final : public BattleWindowSurface {
public:
    explicit DesktopSurface(platform::Window& window) : window_(window) {}
    platform::Renderer& Target() override { return window_.renderer(); }
    bool PumpEvents(platform::InputSystem& input) override { return window_.PumpEvents(input); }
    void Present() override { window_.Present(); }

private:
    platform::Window& window_;
};

int Window(const PresentedBattle& presented) {
    BattleOptions options = PresentedOptions(presented);
    options.input = BattleInput::None;
    // What the battle logs (a popup whose screen comes later, say) goes to the terminal as it happens.
    options.echoConsole = true;
    if (!Checked(options)) return 1;
    auto win = OpenGameWindow(kWidth, kHeight);
    if (!win) return 1;
    // The player's stored settings (the battle speed); none stored, the scene's defaults.
    GameSystem::Settings::API::Bind();
    // The HUD's settings popup shows and changes the stored volumes through the settings services.
    MetaUI::Home::HomeSettings::HomeSettingOperations::InstallAsPort();
    GameSystem::Settings::API::Initialize();
    DesktopSurface surface(*win);
    BattleWindowRun run;
    run.battle = std::move(options);
    run.frames = presented.frames;
    const BattleWindowResult result = PlayBattleInWindow(surface, std::move(run));
    int code = result.code;
    if (code == 0 && !WriteTrace(presented.battle.traceFile, result.report)) code = 1;
    win.reset();
    platform::UninstallMixerSoundManager();
    return code;
}

}  // namespace

int RunPresentedBattle(const PresentedBattle& presented) {
    // A screenshot of frame 0 would be drawn before anything is laid out.
    if (!presented.screenshot.empty() && presented.frames == 0) {
        std::cerr << "clawrun: --frames 0 with --screenshot draws nothing: give a frame of 1 or more\n"
                  << ModeHelp(ClawrunOptions(), presented.mode) << "clawrun --help lists every mode.\n";
        return 2;
    }
    if (!presented.firstLine.empty()) std::cout << presented.firstLine << std::endl;
    if (presented.window && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; run "
                     "headless with --screenshot out.png\n";
        return 1;
    }
    PrepareStartUp(presented.window);
    clawrun::RegisterAllLayoutReaders();
    const int code = presented.window ? Window(presented) : Screenshot(presented);
    platform::FrameLoop::Main().RunQuitPath();
    return code;
}

}  // namespace Game::App

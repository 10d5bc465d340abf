#include "app/presented_battle_cli.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/game_mode.h"
#include "app/game_start.h"
#include "app/headless/presented_battle_ports.h"
#include "app/layout_check.h"
#include "app/scene/battle_scene.h"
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
        return std::make_unique<Scene::BattleScene>();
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

int Screenshot(const PresentedBattle& presented) {
    BattleOptions options = PresentedOptions(presented);
    if (!Checked(options)) return 1;
    auto target = platform::Renderer::CreateOffscreen(kWidth, kHeight);
    bool written = false, tried = false;
    BattleFrame shot;
    // Only the frame written is drawn: the frames before it are laid out and played as drawn ones
    // are, and drawing each (about 5 ms) made a screenshot late in a battle take half a minute.
    options.afterFrame = [&](const BattleFrame& frame) {
        const bool wanted = presented.frames >= 0 ? frame.frame >= presented.frames : frame.clawWaiting;
        if (!wanted && !frame.ended) return true;
        tried = true;
        shot = frame;
        platform::RenderSystem::Main().SetTarget(target.get());
        platform::RenderSystem::Main().RenderFrame();
        written = target->SavePng(presented.screenshot);
        return false;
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
    return 0;
}

int Window(const PresentedBattle& presented) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    BattleOptions options = PresentedOptions(presented);
    options.input = BattleInput::None;
    // What the battle logs (a popup whose screen comes later, say) goes to the terminal as it happens.
    options.echoConsole = true;
    if (!Checked(options)) return 1;
    auto win = platform::Window::Open("clawrun", kWidth, kHeight);
    if (!win) {
        std::cerr << "clawrun: the window could not open; run headless with --screenshot out.png\n";
        return 1;
    }
    // The player's stored settings (the battle speed); none stored, the scene's defaults.
    GameSystem::Settings::API::Bind();
    platform::Subscription inputManager;
    auto last = Clock::now();
    bool closed = false;
    int64_t frames = 0;
    options.beforeRun = [&](BaseGameplayModeData&) {
        platform::RenderSystem::Main().SetTarget(&win->renderer());
        inputManager = StartInputManager(platform::FrameLoop::Main());
        last = Clock::now();
    };
    // The window follows the real clock: each frame steps by the time that really passed.
    options.frameSeconds = [&] {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        return seconds;
    };
    options.afterFrame = [&](const BattleFrame& frame) {
        frames = frame.frame;
        win->Present();
        auto& input = platform::InputSystem::Main();
        if (!win->PumpEvents(input) || input.GetKey("escape")) closed = true;
        if (presented.frames >= 0 && frame.frame >= presented.frames) closed = true;
        const auto spent = Clock::now() - last;
        if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
        return !closed;
    };
    const BattleReport report = BattleHarness::Play(options);
    inputManager = {};
    platform::RenderSystem::Main().SetTarget(nullptr);
    int code = 0;
    if (report.result == BattleResultKind::SetupFailed) {
        std::cerr << "clawrun: " << report.error << "\n";
        code = 1;
    } else if (report.result != BattleResultKind::Stopped) {
        std::cout << report.ResultLine() << std::endl;
        // The last frame stays until the window is closed.
        auto& input = platform::InputSystem::Main();
        while (presented.frames < 0 && win->PumpEvents(input) && !input.GetKey("escape")) {
            win->Present();
            std::this_thread::sleep_for(kFrame);
        }
    }
    win.reset();
    platform::UninstallMixerSoundManager();
    platform::Console::Info("clawrun: window closed after " + std::to_string(frames) + " frames");
    return code;
}

}  // namespace

int RunPresentedBattle(const PresentedBattle& presented) {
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

#include "app/game_mode.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/character_content_check.h"
#include "app/game_start.h"
#include "app/item_content_check.h"
#include "app/layout_check.h"
#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "app/sound_and_text_check.h"
#include "app/widget_text_check.h"
#include "config/content_check/content_check.h"
#include "config/loader/loader.h"
#include "kit/input/g_input_manager.h"
#include "kit/input/input_settings.h"
#include "platform/audio/mixer_sound_manager.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/screen.h"
#include "platform/ui/render_system.h"
#include "run/services/class_operations.h"
#include "stage_events/contract/stage_event_registry_check.h"

namespace Game::App {
namespace {

// The first screen until the boot exists: the smoke layout.
constexpr const char* kFirstScreen = "layouts/smoke_screen";

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The windowed game is the one place that follows the real clock: each frame steps the loop by
// the time that really passed (the loop caps what a long frame may add) and waits out the rest
// of a 60 Hz frame when the renderer does not wait for the display itself. `frames` counts from
// the first frame of the process, loading included.
// Until the screens' UI controller exists, the window starts the input manager from the
// catalogued gesture thresholds and updates it in the loop's input-manager phase.
platform::Subscription StartInputManager(platform::FrameLoop& loop) {
    using Quendar::Core::GInputManager;
    using Quendar::Core::InputSettings;
    auto config = InputSettings::Load();
    if (config.IsErr()) platform::Console::Error(*config.Message + "; the built-in gesture thresholds apply");
    GInputManager::Initialize(config.IsErr() ? InputSettings::kDefaults : config.Unwrap());
    return loop.On(platform::FramePhase::LastStage, [] { GInputManager::Update(); });
}

int RunWindow(platform::FrameLoop& loop, platform::Window& win, int64_t frames) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    platform::LayoutLoader::Instantiate(kFirstScreen);
    platform::RenderSystem::Main().SetTarget(&win.renderer());
    platform::Subscription inputManager = StartInputManager(loop);
    auto& input = platform::InputSystem::Main();
    auto last = Clock::now();
    while ((frames < 0 || loop.FrameCount() < frames) && !loop.QuitRequested()) {
        if (!win.PumpEvents(input) || input.GetKey("escape")) loop.RequestQuit();
        const auto now = Clock::now();
        loop.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        win.Present();
        const auto spent = Clock::now() - now;
        if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
    }
    platform::RenderSystem::Main().SetTarget(nullptr);
    loop.RunQuitPath();
    // The windowed counterpart of the headless run's last line.
    platform::Console::Log("clawrun: window closed after " + std::to_string(loop.FrameCount()) + " frames");
    return 0;
}

}  // namespace

GameCommand ReadGameCommand(const CommandLine& line) {
    GameCommand command;
    command.frames = line.Whole("--frames", -1);
    command.screenshot = line.Text("--screenshot");
    command.window = line.Has("--window");
    command.simulations = ReadSimulationOptions(line);
    return command;
}

int RunGame(const CommandLine& line) {
    const GameCommand command = ReadGameCommand(line);
    const int64_t frames = command.frames;
    const std::string& screenshot = command.screenshot;
    bool window = command.window;
    // With nothing asked for, a display means the window; without one the game says how to run
    // headless. Asked for without a display, the window is refused at once: SDL would otherwise
    // fall back to a driver that shows nothing and the game would run on unseen.
    const bool asked = window || frames >= 0;
    if (window && screenshot.empty() && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; run "
                     "headless with --frames N or --screenshot out.png\n";
        return 1;
    }
    if (!asked && screenshot.empty() && HasDisplay()) window = true;

    PrepareStartUp(window);
    auto& loop = platform::FrameLoop::Main();
    bool stopped = false;
    if (!LoadTables(loop, true, screenshot.empty() ? frames : -1, &stopped)) {
        loop.RunQuitPath();
        if (!stopped) return 1;
        platform::Console::Log("clawrun: ran " + std::to_string(loop.FrameCount()) + " frames, quitting");
        return 0;
    }
    Game::GameSystem::Operations::InstallRunClassProvider();
    InstallSimulations(command.simulations);
    auto saves = OpenSavesAndStartMeta(loop);
    if (!saves) return 1;
    // A screenshot needs the tables and one frame drawn after them: a budget that loading
    // overruns cannot be kept, so say so rather than quietly run more.
    const int64_t loadFrames = loop.FrameCount();
    if (!screenshot.empty() && frames >= 0 && frames < loadFrames + 1) {
        loop.RunQuitPath();
        std::cerr << "clawrun: --frames " << frames
                  << " is too few for a screenshot: loading the tables takes " << loadFrames
                  << " frames, and the screenshot one more\n";
        return 1;
    }
    if (!screenshot.empty()) {
        const int64_t left = frames < 0 ? 2 : frames - loadFrames;
        platform::Screen::SetSize({540, 1080});
        platform::LayoutLoader::Instantiate(kFirstScreen);
        auto target = platform::Renderer::CreateOffscreen(540, 1080);
        platform::RenderSystem::Main().SetTarget(target.get());
        loop.RunFrames(static_cast<int>(left), 1.0 / 60.0);
        bool ok = target->SavePng(screenshot);
        platform::RenderSystem::Main().SetTarget(nullptr);
        loop.RunQuitPath();
        if (!ok) return 1;
        platform::Console::Log("clawrun: wrote " + screenshot);
        return 0;
    }

    if (window) {
        auto win = platform::Window::Open("clawrun", 540, 1080);
        if (win) {
            const int code = RunWindow(loop, *win, frames);
            platform::UninstallMixerSoundManager();
            return code;
        }
        std::cerr
            << "clawrun: the window could not open; run headless with --frames N or --screenshot out.png\n";
        if (asked) {
            loop.RunQuitPath();
            return 1;
        }
    } else if (!asked) {
        std::cerr << "clawrun: no display; running headless (try --frames N or --screenshot out.png)\n";
    }

    // Nothing is on screen yet: without --frames the loop runs one frame after loading and quits.
    const int64_t toRun = frames < 0 ? loop.FrameCount() + 1 : frames;
    while (loop.FrameCount() < toRun && !loop.QuitRequested()) loop.Step(1.0 / 60.0);
    loop.RunQuitPath();
    platform::Console::Log("clawrun: ran " + std::to_string(loop.FrameCount()) + " frames, quitting");
    return 0;
}

void ReadCheckContent(const CommandLine&) {}

int RunCheckContent(const CommandLine& line) {
    ReadCheckContent(line);
    PrepareStartUp();
    auto& loop = platform::FrameLoop::Main();
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return 1;
    }
    const auto failures = Game::Config::CheckContent(*Game::Config::Loader::Current());
    for (const auto& failure : failures) std::cout << Game::Config::ToString(failure) << "\n";
    const bool keysResolve = clawrun::CheckItemLogicKeys();
    const bool addressesResolve = clawrun::CheckContentAddresses();
    const bool soundAndText = clawrun::CheckSoundNamesAndLocalization();
    const bool skeletons = clawrun::CheckCharacterSkeletons();
    const bool widgetTexts = clawrun::CheckWidgetTexts();
    const bool layouts = clawrun::CheckCataloguedLayouts();
    // Every stage-event type's class resolves and matches its row.
    const auto eventProblems = Game::Gameplay::StageEvents::CheckStageEventRegistry();
    for (const auto& problem : eventProblems) std::cout << "stage event: " << problem << "\n";
    const bool events = eventProblems.empty();
    int code = 0;
    if (!failures.empty() || !keysResolve || !addressesResolve || !soundAndText || !skeletons ||
        !widgetTexts || !layouts || !events) {
        std::cout << "clawrun: content check failed: " << failures.size() << " faults"
                  << (keysResolve ? "" : ", and item logic keys without a class")
                  << (addressesResolve ? "" : ", and asset addresses that do not resolve")
                  << (soundAndText ? "" : ", and sound names or localisation tables at fault")
                  << (skeletons ? "" : ", and character skeletons that do not load")
                  << (widgetTexts ? "" : ", and widget texts or portraits missing")
                  << (layouts ? "" : ", and layouts that do not build")
                  << (events ? "" : ", and stage events that do not match their rows") << "\n";
        code = 1;
    } else {
        std::cout << "clawrun: content check passed\n";
    }
    loop.RunQuitPath();
    return code;
}

}  // namespace Game::App

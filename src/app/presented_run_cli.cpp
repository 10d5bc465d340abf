#include "app/presented_run_cli.h"

#include <chrono>
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "app/game_mode.h"
#include "app/game_start.h"
#include "app/headless/presented_battle_ports.h"
#include "app/layout_check.h"
#include "app/meta_start.h"
#include "app/register_all_bindings.h"
#include "app/save_store_startup.h"
#include "app/window_run_result.h"
#include "boot/world/battle_scene.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/time/timer.h"
#include "platform/audio/mixer_sound_manager.h"
#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/tasks/frame_stream.h"
#include "platform/ui/render_system.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/shared_timer_api.h"

namespace Game::App {
namespace {

using namespace Game::App::Headless;
namespace DL = Gameplay::StageEvents::Headless;
using Clock = std::chrono::steady_clock;

constexpr int kRunWidth = 540, kRunHeight = 1080;
constexpr int64_t kDefaultFrame = 240;
constexpr auto kRunFrame = std::chrono::microseconds(16667);

RunOptions PresentedOptions(const RunCommand& command) {
    RunOptions options = command.options;
    options.scene = []() -> std::unique_ptr<IPresentedScene> {
        InstallPresentedBattleStandIns();
        return Boot::World::BattleScene::WithStageEventView();
    };
    options.screenWidth = kRunWidth;
    options.screenHeight = kRunHeight;
    return options;
}

// The window's run has no meta start-up, so nothing ticks the meta clock: its countdowns (the
// stage-event screen's idle hint) are ticked here once a second, its day and week rollovers kept
// out of reach since no record of theirs is loaded.
platform::Subscription StartIdleClock(std::unique_ptr<platform::FrameStream>& seconds) {
    using RetentionLayer::Timers::Timer;
    auto& clock = Timer::Instance();
    clock.NewDayTime = clock.NewWeekTime = std::chrono::hours(24 * 365);
    GameSystem::Port<GameSystem::ISharedTimerApi>::Install(std::make_shared<Api::SharedTimerPort>());
    seconds = std::make_unique<platform::FrameStream>(platform::FrameStream::Interval(
        1, platform::Scheduler::Clock::Unscaled, platform::FramePhase::Update));
    return seconds->Subscribe([] { Timer::Instance().Tick(Timer::TickInterval); });
}

int Screenshot(const RunCommand& command) {
    RunOptions options = PresentedOptions(command);
    options.choiceInput = RunChoiceInput::Pointer;
    const int64_t wanted = command.frames >= 0 ? command.frames : kDefaultFrame;
    auto target = platform::Renderer::CreateOffscreen(kRunWidth, kRunHeight);
    bool written = false, drawn = false;
    // Only the frame written is drawn; the ones before are laid out and played as drawn ones are.
    options.afterFrame = [&](int64_t frame) {
        if (frame < wanted) return true;
        drawn = true;
        platform::RenderSystem::Main().SetTarget(target.get());
        platform::RenderSystem::Main().RenderFrame();
        written = target->SavePng(command.screenshot);
        return false;
    };
    const RunReport report = RunHarness::Play(options);
    platform::RenderSystem::Main().SetTarget(nullptr);
    for (const auto& text : report.lines) std::cout << text << "\n";
    std::cout << report.ResultLine() << "\n";
    if (report.loop.result == DL::DayLoopResult::SetupFailed) return 1;
    if (!drawn) {
        std::cerr << "clawrun: the run ended before frame " << wanted << ": nothing was drawn\n";
        return 1;
    }
    if (!written) {
        std::cerr << "clawrun: cannot write " << command.screenshot << "\n";
        return 1;
    }
    std::cout << "clawrun: wrote " << command.screenshot << " (frame " << wanted << ")\n";
    return 0;
}

int Window(const RunCommand& command, std::unique_ptr<clawrun::SaveStore>& saves) {
    RunOptions options = PresentedOptions(command);
    options.choiceInput = RunChoiceInput::Person;
    options.echoConsole = true;
    auto win = OpenGameWindow(kRunWidth, kRunHeight);
    if (!win) return 1;
    std::string closedBy;
    int64_t frames = 0;
    platform::Subscription inputManager;
    auto last = Clock::now();
    const auto beforeRun = options.beforeRun;
    std::shared_ptr<WindowRunResultOperations> runEnd;
    std::shared_ptr<WindowSettlingRunResultOperations> settling;
    // Settling: the meta game on the player's save, before the run starts.
    if (command.settle) {
        saves = clawrun::SaveStore::Open();
        if (!saves) return 1;
        // The run plays on its own silent sound manager; the meta game's players stay silent too.
        try {
            StartMetaSilently();
        } catch (const std::exception& e) {
            std::cerr << "clawrun: the meta start-up failed: " << e.what() << "\n";
            return 1;
        }
        settling = std::make_shared<WindowSettlingRunResultOperations>();
    }
    const auto openedResult = [&] { return settling ? settling->Opened() : runEnd && runEnd->Opened(); };
    const auto leftByBack = [&] {
        return settling ? settling->LeftByBack() : runEnd && runEnd->LeftByBack();
    };
    std::unique_ptr<platform::FrameStream> seconds;
    platform::Subscription clockTick;
    options.beforeRun = [&](BaseGameplayModeData& run) {
        if (beforeRun) beforeRun(run);
        // Unless settling, a run here settles nothing: its end is the result popup, whose back
        // button ends the window.
        if (settling) {
            RunResultOperations::Install(settling);
        } else {
            runEnd = std::make_shared<WindowRunResultOperations>(run, command.options.classId);
            RunResultOperations::Install(runEnd);
        }
        platform::RenderSystem::Main().SetTarget(&win->renderer());
        inputManager = StartInputManager(platform::FrameLoop::Main());
        clockTick = StartIdleClock(seconds);
        last = Clock::now();
    };
    options.afterFrame = [&](int64_t) {
        ++frames;
        win->Present();
        auto& input = platform::InputSystem::Main();
        if (!win->PumpEvents(input))
            closedBy = "the window's close";
        else if (input.GetKey("escape"))
            closedBy = "Escape";
        else if (const int signal = platform::FrameLoop::QuitSignal(); signal != 0)
            closedBy = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
        else if (leftByBack())
            closedBy = "the run result's back";
        else if (command.frames >= 0 && frames >= command.frames)
            closedBy = "--frames " + std::to_string(command.frames);
        // Paced to 60 Hz: the run steps 1/60 s a frame.
        const auto spent = Clock::now() - last;
        if (spent < kRunFrame) std::this_thread::sleep_for(kRunFrame - spent);
        last = Clock::now();
        return closedBy.empty();
    };
    options.holdAtEnd = [&] { return openedResult() && !leftByBack(); };
    const RunReport report = RunHarness::Play(options);
    inputManager = {};
    clockTick = {};
    seconds.reset();
    GameSystem::Port<GameSystem::ISharedTimerApi>::Uninstall();
    platform::RenderSystem::Main().SetTarget(nullptr);
    for (const auto& text : report.lines) std::cout << text << "\n";
    std::cout << report.ResultLine() << "\n";
    platform::Console::Info("clawrun: window closed after " + std::to_string(frames) + " frames (" +
                            (closedBy.empty() ? std::string("the run's end") : closedBy) + ")");
    win.reset();
    platform::UninstallMixerSoundManager();
    if (report.loop.result == DL::DayLoopResult::SetupFailed ||
        report.loop.result == DL::DayLoopResult::Failed)
        return 1;
    return report.loop.result == DL::DayLoopResult::Stuck ? 3 : 0;
}

}  // namespace

int RunPresentedRun(const RunCommand& command) {
    if (command.window && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; run "
                     "headless with --screenshot out.png\n";
        return 1;
    }
    // As the headless run starts (the run's own silent sound manager; the game's audio start-up
    // would leave its players on another), with the layouts' component readers.
    clawrun::RegisterAllLayoutReaders();
    if (!PrepareRunOrSay(command.options)) return 1;
    // Opened by a settling window run; it outlives the quit path, which saves through it.
    std::unique_ptr<clawrun::SaveStore> saves;
    int code = command.window ? Window(command, saves) : Screenshot(command);
    platform::FrameLoop::Main().RunQuitPath();
    if (saves && !saves->FlushForQuit() && code == 0) code = 1;
    return code;
}

}  // namespace Game::App

#include "app/boot_cli.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/app_audio.h"
#include "app/game_mode.h"
#include "app/game_start.h"
#include "app/layout_check.h"
#include "app/main_menu_start.h"
#include "app/meta_start.h"
#include "app/register_all_bindings.h"
#include "boot/game_ui_controller.h"
#include "boot/loading_view_controller.h"
#include "boot/persistent_root.h"
#include "boot/screen_flow_processes.h"
#include "boot/world/stand_in_popup.h"
#include "config/loader/loader.h"
#include "meta/completion/run_result_operations.h"
#include "meta/progression/tutorials_api.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/home/main_menu/main_menu_footer.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "meta_ui/rewards/power_toast/power_notification.h"
#include "navigation/common/loading_overlay.h"
#include "navigation/common/toast_notification.h"
#include "online/game/g_client.h"
#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/exception_message.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/worker_pool.h"
#include "platform/ui/render_system.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/services/class_operations.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::App {
namespace {

constexpr int kBootWidth = 540, kBootHeight = 1080;
constexpr double kBootFrame = 1.0 / 60;
// Two minutes of game time for the boot's loading run on the stepped clock.
constexpr int64_t kMostBootFrames = 60 * 120;

std::string DescribeBootFault(const std::exception_ptr& error) {
    return platform::ExceptionMessage(error, "the boot failed");
}

// What made the boot quit: a link's own words first, else the loading run's fault.
std::string FailureOf(const BootedGame& game) {
    if (!game.failure.empty()) return game.failure;
    auto* screen = game.boot ? game.boot->Root().loading : nullptr;
    return DescribeBootFault(screen ? screen->LastFault() : nullptr);
}

// What drawn screens show: the real toast and the loading overlay.
void InstallScreenPorts(const Boot::PersistentRoot& root) {
    if (!root.root) return;
    if (auto* toast = root.root->GetComponentInChildren<Navigation::Common::ToastNotification>(true))
        toast->InstallAsPort();
}

}  // namespace

Boot::BootLinks GameBootLinks(BootedGame& game, bool seedVeteran) {
    Boot::BootLinks links;
    links.loadTables = [&game](platform::CancellationToken token) {
        if (game.tablesLoaded) return platform::CompletedTask();
        return Config::Loader::LoadConfigAsync(std::move(token));
    };
    // The game's screen collections, with a stand-in for each popup the menu opens that has no
    // screen yet.
    links.startNavigation = [](platform::CancellationToken token) -> platform::Task<Quendar::Core::Result<>> {
        auto rows = Boot::ReadNavigationCollections();
        if (rows.IsErr()) co_return Quendar::Core::Result<>::Err(*rows.Message);
        rows.Value.popups = Boot::World::StandInPopup::MenuCollection(std::move(rows.Value.popups));
        co_return co_await Boot::InitializeNavigationAsync(Boot::CurrentPersistentRoot(),
                                                           std::move(rows.Value), std::move(token));
    };
    links.initializeAudio = [] { InitializeAudio(); };
    links.registerBindings = [] { RegisterAllBindings(); };
    links.initializeRecordRegistry = [&game, seedVeteran] {
        game.saves = clawrun::SaveStore::Open();
        if (!game.saves) {
            game.failure = "the save file could not open";
            platform::Throw(platform::ExceptionKind::InvalidOperation, game.failure);
        }
        Boot::AuthenticatedProcess::saveQueue = &game.saves->Queue();
        if (seedVeteran) {
            using Tutorials = RetentionLayer::Tutorials::API;
            Tutorials::Initialize();
            Tutorials::FinishTutorial(RetentionLayer::TutorialsType::BattleMechanics);
            Tutorials::FinishTutorial(RetentionLayer::TutorialsType::BeginAdventure);
        }
        if (game.seedSave) game.seedSave();
    };
    links.startMeta = [&game] {
        GameSystem::Operations::InstallRunClassProvider();
        StartMeta();
        // A finished run settles on the meta game for real: rewards, progress, the result popup.
        RunResultOperations::Install(std::make_shared<RetentionLayer::Campaigns::RunResultOperations>());
        // The chrome lives on the persistent root, so every scene the boot loads keeps it. It
        // shows once the boot's route opens the menu: a first launch goes to the tutorial's
        // battle, under which the footer would take the taps meant for the claw's controls.
        MetaUI::Home::MainMenu* menu = BuildMainMenu(Boot::CurrentPersistentRoot());
        if (game.routed && menu) {
            if (menu->header) menu->header->gameObject().SetActive(false);
            if (menu->footer) menu->footer->gameObject().SetActive(false);
        }
    };
    // The toast sits in the persistent root; a root without one has nothing to subscribe, and a
    // bare toast made here would never be drawn.
    links.initializePowerNotification = [] {
        using Frontend::UI::Popup::PowerNotification;
        const Boot::PersistentRoot root = Boot::CurrentPersistentRoot();
        auto* toast = root.root ? root.root->GetComponentInChildren<PowerNotification>(true) : nullptr;
        if (!toast) {
            platform::Console::Error("The persistent root has no combat-power toast");
            return;
        }
        toast->InitializeProperty();
    };
    return links;
}

std::string DescribeBootedScreen() {
    using MetaUI::Home::MainMenu;
    if (MainMenu::IsExist()) {
        MainMenu* menu = MainMenu::Instance();
        if (menu && menu->IsAlive() && menu->IsActive() && menu->footer)
            return "MainMenu " + platform::EnumName(menu->footer->CurrentType);
    }
    using Views = GameSystem::Port<GameSystem::IViewController>;
    if (Views::IsInstalled()) {
        try {
            return platform::EnumName(Views::Get().CurrentViewIndex());
        } catch (const platform::Exception&) {
        }
    }
    return "no view";
}

namespace {

// The shared start of every booted path: the start-up without the bindings and the sound players
// (the boot runs both), the layouts, the screen size, then the boot's start.
// On the stepped clock the tables load first, a frame per file handed back (workers read them at
// their own pace, so stepping through the read would make its frame count a matter of chance);
// the boot's own load step then finds them loaded. False when they did not load, or when
// `frameBudget` ran out first (`stopped` set).
bool PreloadTables(BootedGame& game, int64_t frameBudget, bool& stopped) {
    auto& loop = platform::FrameLoop::Main();
    if (!LoadTables(loop, false, frameBudget, &stopped)) return false;
    game.tablesLoaded = true;
    return true;
}

std::shared_ptr<Boot::BootLoader> StartBoot(BootedGame& game, bool seedVeteran, bool route,
                                            platform::Task<>& run) {
    clawrun::RegisterAllLayoutReaders();
    platform::Screen::SetSize({kBootWidth, kBootHeight});
    Quendar::Online::GClient::SetLoadingOverlay(std::make_shared<Navigation::Common::LoadingOverlay>());
    game.routed = route;
    game.boot = std::make_shared<Boot::BootLoader>(GameBootLinks(game, seedVeteran), route);
    run = Boot::BootLoader::StartAsync(game.boot);
    // The root is built before the start's first wait, so the toast is in before the meta start-up.
    if (game.drawn) InstallScreenPorts(game.boot->Root());
    return game.boot;
}

void EndBoot() {
    platform::RenderSystem::Main().SetTarget(nullptr);
    Quendar::Online::GClient::SetLoadingOverlay(nullptr);
    Boot::AuthenticatedProcess::saveQueue = nullptr;
    if (Boot::GameUIController::IsExist()) Boot::GameUIController::Instance().Dispose(true);
}

// One stepped frame of the boot. The work handed to the workers (the loads) is back first, so the
// boot takes as many frames on a busy machine as on an idle one and never runs out of them while
// a load is still on its way.
void StepBoot(platform::FrameLoop& loop) {
    platform::WorkerPool::WaitSharedIdle();
    loop.Step(kBootFrame);
}

// The end of a booted run: the quit path (saving) and the exit code.
int QuitBootedGame(BootedGame& game, int code) {
    auto& loop = platform::FrameLoop::Main();
    EndBoot();
    loop.RunQuitPath();
    if (game.saves && !game.saves->FlushForQuit()) code = 1;
    return code;
}

}  // namespace

bool StartSteppedBoot(BootedGame& game, bool seedVeteran, bool window, platform::Task<>& run) {
    PrepareStartUp(window, true);
    bool stopped = false;
    if (!window && !PreloadTables(game, -1, stopped)) return false;
    game.drawn = true;
    try {
        StartBoot(game, seedVeteran, true, run);
    } catch (const std::exception& e) {
        std::cerr << "clawrun: the boot could not start: " << e.what() << "\n";
        return false;
    }
    return true;
}

std::string BootFailure(const BootedGame& game) {
    return FailureOf(game);
}

int EndBootedGame(BootedGame& game, int code) {
    return QuitBootedGame(game, code);
}

bool BootWithoutRouting(platform::FrameLoop& loop, BootedGame& game, bool withMixer) {
    platform::Task<> run;
    PrepareStartUp(withMixer, true);
    bool stopped = false;
    if (!PreloadTables(game, -1, stopped)) return false;
    StartBoot(game, false, false, run);
    for (int64_t i = 0; i < kMostBootFrames && !run.IsCompleted(); ++i) StepBoot(loop);
    if (!run.IsCompleted()) {
        std::cerr << "clawrun: the boot did not finish\n";
        return false;
    }
    if (game.boot->Failed()) {
        std::cerr << "clawrun: the boot failed: " << FailureOf(game) << "\n";
        return false;
    }
    return true;
}

int RunBootedGame(const BootCommand& command) {
    if (!command.saveDir.empty()) ::setenv("CLAWRUN_DATA_HOME", command.saveDir.c_str(), 1);
    auto& loop = platform::FrameLoop::Main();
    BootedGame game;
    std::unique_ptr<platform::Window> win;
    if (command.window) {
        win = OpenGameWindow(kBootWidth, kBootHeight);
        if (!win) return 1;
    }
    platform::Task<> run;
    int64_t windowFrames = 0;
    game.drawn = command.window || !command.screenshot.empty();
    PrepareStartUp(command.window, true);
    if (!command.window) {
        bool stopped = false;
        if (!PreloadTables(game, command.screenshot.empty() ? command.frames : -1, stopped)) {
            loop.RunQuitPath();
            if (!stopped) return 1;
            platform::Console::Info("clawrun: ran " + std::to_string(loop.FrameCount()) +
                                    " frames, quitting");
            return 0;
        }
    }
    try {
        StartBoot(game, command.seedVeteran, true, run);
    } catch (const std::exception& e) {
        std::cerr << "clawrun: the boot could not start: " << e.what() << "\n";
        return QuitBootedGame(game, 1);
    }
    if (win) {
        platform::RenderSystem::Main().SetTarget(&win->renderer());
        using Clock = std::chrono::steady_clock;
        const int rate = Boot::BootLoader::TargetFrameRate() > 0 ? Boot::BootLoader::TargetFrameRate()
                                                                 : Boot::BootLoader::kTargetFrameRate;
        const auto frameTime = std::chrono::microseconds(1000000 / rate);
        auto& input = platform::InputSystem::Main();
        auto last = Clock::now();
        bool said = false;
        // Until the window is closed, Escape is pressed, the game quits or --frames runs out.
        while (win->PumpEvents(input) && !input.GetKey("escape") && !loop.QuitRequested()) {
            const auto now = Clock::now();
            loop.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            win->Present();
            if (run.IsCompleted() && !said) {
                said = true;
                if (!game.boot->Failed())
                    std::cout << "clawrun: booted to " << DescribeBootedScreen() << std::endl;
            }
            ++windowFrames;
            if (command.frames >= 0 && windowFrames >= command.frames) break;
            const auto spent = Clock::now() - now;
            if (spent < frameTime) std::this_thread::sleep_for(frameTime - spent);
        }
    } else if (!command.screenshot.empty()) {
        // Frame N, or the first frame once the boot's loading run has ended.
        const auto ready = [&] {
            return command.frames >= 0 ? loop.FrameCount() + 1 >= command.frames : run.IsCompleted();
        };
        while (!ready() && !loop.QuitRequested() && loop.FrameCount() < kMostBootFrames) StepBoot(loop);
        if (game.boot->Failed() || loop.QuitRequested()) {
            std::cerr << "clawrun: the boot failed: " << FailureOf(game) << "\n";
            return QuitBootedGame(game, 1);
        }
        if (!ready()) {
            std::cerr << "clawrun: the boot did not finish within " << kMostBootFrames << " frames\n";
            return QuitBootedGame(game, 1);
        }
        auto offscreen = platform::Renderer::CreateOffscreen(kBootWidth, kBootHeight);
        platform::RenderSystem::Main().SetTarget(offscreen.get());
        loop.Step(kBootFrame);
        const bool written = offscreen->SavePng(command.screenshot);
        platform::RenderSystem::Main().SetTarget(nullptr);
        if (!written) {
            std::cerr << "clawrun: cannot write " << command.screenshot << "\n";
            return QuitBootedGame(game, 1);
        }
        std::cout << "clawrun: wrote " << command.screenshot << " (frame " << loop.FrameCount() << ", "
                  << DescribeBootedScreen() << ")" << std::endl;
    } else {
        // Headless: N frames in all, one after the boot when none is asked for.
        const bool budget = command.frames >= 0;
        while (!loop.QuitRequested() && (budget ? loop.FrameCount() < command.frames : !run.IsCompleted()) &&
               loop.FrameCount() < (budget ? command.frames : kMostBootFrames))
            StepBoot(loop);
        if (!budget && run.IsCompleted() && !loop.QuitRequested()) loop.Step(kBootFrame);
        if (run.IsCompleted() && !game.boot->Failed())
            std::cout << "clawrun: booted to " << DescribeBootedScreen() << std::endl;
    }
    const int64_t ran = loop.FrameCount();
    int code = 0;
    if (game.boot->Failed()) {
        std::cerr << "clawrun: the boot failed: " << FailureOf(game) << "\n";
        code = 1;
    }
    code = QuitBootedGame(game, code);
    if (command.window)
        platform::Console::Info("clawrun: window closed after " + std::to_string(windowFrames) + " frames");
    else if (command.screenshot.empty())
        platform::Console::Info("clawrun: ran " + std::to_string(ran) + " frames, quitting");
    return code;
}

void ReadBootCommand(const CommandLine& line) {
    (void)line.Text("--screenshot");
    (void)line.Whole("--frames", -1);
    (void)line.Text("--from");
    (void)line.Text("--save-dir");
    (void)line.Has("--window");
}

int RunBootCommand(const CommandLine& line) {
    BootCommand command;
    command.screenshot = line.Text("--screenshot");
    command.frames = line.Whole("--frames", -1);
    command.seedVeteran = line.Text("--from") == "menu";
    command.saveDir = line.Text("--save-dir");
    command.window =
        line.Has("--window") || (command.screenshot.empty() && command.frames < 0 && HasDisplay());
    if (command.window && !command.screenshot.empty()) {
        std::cerr << "clawrun: --window and --screenshot: give one\n";
        return 2;
    }
    if (command.window && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    return RunBootedGame(command);
}

}  // namespace Game::App

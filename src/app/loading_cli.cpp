/*
 * Runs one loading processor, chosen by its key, through the real start-up and reports how it
 * ended. The command prepares the tables, then builds the persistent root, starts the navigation,
 * opens the saves with the meta services and adds the main menu, in that order, before the loading
 * itself begins. Asynchronous work advances only while the shared frame loop is stepped, either in
 * fixed steps or by the window's real time. The exit code is 0 for a finished run, 1 for a failure
 * and 2 for a key without a processor.
 */
#include "app/loading_cli.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/game_mode.h"
#include "app/game_start.h"
#include "app/layout_check.h"
#include "app/main_menu_start.h"
#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "boot/boot_layout_readers.h"
#include "boot/loading_view_controller.h"
#include "boot/persistent_root.h"
#include "boot/screen_flow_processes.h"
#include "boot/world/stand_in_popup.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "navigation/common/toast_notification.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "platform/exception.h"
#include "platform/exception_message.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/render/window.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/screen.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/render_system.h"
#include "run/mode/ports/main_menu.h"

namespace Game::App {
namespace loading_cli {

constexpr int kWidth = 540, kHeight = 1080;
constexpr double kFrame = 1.0 / 60;
// The product is 7200 frames, which at 1/60 s each make 120 s.
constexpr int kMostFrames = 60 * 120;  // two minutes of game time for one run

struct LoadingCommand {
    std::string key;
    bool window = false;
};

// Both entry points below go through this function, so the options are named in one place.
LoadingCommand Read(const CommandLine& line) {
    return {line.Text("--loading"), line.Has("--window")};
}

std::string Describe(const std::exception_ptr& error) {
    return platform::ExceptionMessage(error, "the run ended failed");
}

// Drives the loop until the task completes. A task that is already complete takes no step, and
// each call has the full frame allowance to itself. False means that the reason has been printed;
// after a timeout the task is still pending.
template <class T>
bool Finish(platform::FrameLoop& loop, platform::Task<T>& task, const std::string& what) {
    for (int i = 0; i < kMostFrames && !task.IsCompleted(); ++i) loop.Step(kFrame);
    if (!task.IsCompleted()) {
        std::cerr << "clawrun: " << what << " did not finish\n";
        return false;
    }
    if (task.IsFaulted()) {
        std::cerr << "clawrun: " << what << " failed: " << Describe(task.Error()) << "\n";
        task.MarkObserved();
        return false;
    }
    return true;
}

// Returns the process's exit code. The key is looked up first, so an unknown one ends with 2
// before a window or a root exists.
int Run(const LoadingCommand& command, platform::FrameLoop& loop) {
    using Quendar::Core::TypeBinder::Binded;
    auto processor = Binded<ILoadingProcessor>::GetSafe(command.key);
    if (processor.IsErr()) {
        std::cerr << "clawrun: " << *processor.Message << "\n";
        return 2;
    }
    // The main menu further down is instantiated from a layout, which needs its readers by then.
    clawrun::RegisterAllLayoutReaders();
    // Set for headless runs as well, so both kinds work with the same 540 by 1080 screen.
    platform::Screen::SetSize({kWidth, kHeight});
    std::unique_ptr<platform::Window> win;
    if (command.window) {
        win = OpenGameWindow(kWidth, kHeight, nullptr);
        if (!win) return 1;
        platform::RenderSystem::Main().SetTarget(&win->renderer());
    }

    // The persistent root: the navigation root, the tooltip layer and the loading screen.
    const Boot::PersistentRoot root = Boot::BuildPersistentRoot();
    auto* popups = root.popups;
    auto* screen = root.loading;
    // One token serves the navigation's start and the loading run, so a single Cancel at the end
    // reaches both.
    platform::CancellationTokenSource quit;
    auto rows = Boot::ReadNavigationCollections();
    if (rows.IsErr()) {
        std::cerr << "clawrun: " << *rows.Message << "\n";
        return 1;
    }
    // What the menu opens and has no screen yet is a labelled stand-in.
    rows.Value.popups = Boot::World::StandInPopup::MenuCollection(std::move(rows.Value.popups));
    auto navigation = Boot::InitializeNavigationAsync(root, rows.Value, quit.Token());
    if (!Finish(loop, navigation, "the navigation's start")) return 1;
    // Failure comes in two forms: Finish reports a task that threw, while this catches a start
    // that completed and returned an error.
    if (navigation.Result().IsErr()) {
        std::cerr << "clawrun: " << *navigation.Result().Message << "\n";
        return 1;
    }

    // Stays in this scope for the whole run, because the save queue handed out below is a plain
    // pointer into it.
    auto saves = OpenSavesAndStartMeta(loop);
    if (!saves) return 1;
    Boot::AuthenticatedProcess::saveQueue = &saves->Queue();
    // The main menu's chrome lives on the persistent root, so the scene "Buffer" keeps it.
    MetaUI::Home::MainMenu* menu = BuildMainMenu(root);
    // The restart lands on the title view: the chrome stays hidden until its play button's loading
    // enters the main menu.
    if (menu && command.key == "RestartGame") menu->SetActive(false);
    // On the screen the lock toast is the real one; headless the start-up's console toast says it.
    if (win)
        if (auto* toast = root.root->GetComponentInChildren<Navigation::Common::ToastNotification>(true))
            toast->InstallAsPort();

    // Taken after the start-up, so the time printed at the end leaves out the navigation's start.
    const double start = loop.Time();
    auto run = screen->LoadingAsync(processor.Value, {}, quit.Token());
    if (win) {
        using Clock = std::chrono::steady_clock;
        const auto frameTime = std::chrono::microseconds(16667);
        // Held in a local so that the subscription lasts as long as the window loop.
        platform::Subscription inputManager = StartInputManager(loop);
        auto& input = platform::InputSystem::Main();
        auto last = Clock::now();
        // Landed, the window stays on the menu until it is closed or Escape is pressed.
        while (win->PumpEvents(input) && !input.GetKey("escape")) {
            const auto now = Clock::now();
            // The window steps by the time really elapsed since the last frame, not by kFrame, so
            // game time keeps up when a frame runs long.
            loop.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            win->Present();
            const auto spent = Clock::now() - now;
            if (spent < frameTime) std::this_thread::sleep_for(frameTime - spent);
        }
    }
    // If the window was closed before the run ended, this carries on in fixed steps until it does
    // or the allowance runs out.
    const bool ended = Finish(loop, run, command.key);
    // Read before the extra frames below, so their half second is not counted.
    const double seconds = loop.Time() - start;
    // The tab's view opens in the background after the run: half a second lets it show.
    if (ended && menu) loop.RunFrames(30, kFrame);
    // The renderer belongs to the window, which goes away with this scope, so the render system
    // lets go of it first. The save queue pointer is cleared before its store goes for the same
    // reason.
    platform::RenderSystem::Main().SetTarget(nullptr);
    Boot::AuthenticatedProcess::saveQueue = nullptr;
    quit.Cancel();
    if (!ended) return 1;
    // A task that completed without a fault does not prove success: the loading screen records a
    // failed run in its own state.
    if (screen->state && screen->state->Status == Boot::LoadingViewController::LoadingStatus::Failed) {
        std::cout << "clawrun: " << command.key << " failed: " << Describe(screen->LastFault()) << std::endl;
        return 1;
    }
    // The loading run may have removed the menu or left it hidden; then there is nothing to
    // describe.
    if (menu && menu->IsAlive() && menu->IsActive())
        std::cout << "clawrun: " << DescribeMainMenu(*menu) << std::endl;
    // Fixes two decimals without changing the format flags of std::cout: 1.5 prints as "1.50".
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    std::cout << "clawrun: " << command.key << " finished after " << screen->Steps() << " steps, " << time
              << " s of game time; scene " << platform::SceneManager::Main().ActiveScene().name()
              << ", popups " << popups->StackedIndices().size() << std::endl;
    return 0;
}

}  // namespace loading_cli

void ReadLoadingCli(const CommandLine& line) {
    (void)loading_cli::Read(line);
}

// Missing tables or an exception still lead through the quit path. The display is checked before
// any start-up, so that refusal needs no quit path.
int RunLoadingCli(const CommandLine& line) {
    const loading_cli::LoadingCommand command = loading_cli::Read(line);
    if (command.window && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    PrepareStartUp(command.window);
    auto& loop = platform::FrameLoop::Main();
    if (!LoadTables(loop, false)) {
        loop.RunQuitPath();
        return 1;
    }
    int code = 1;
    try {
        code = loading_cli::Run(command, loop);
    } catch (const std::exception& e) {
        std::cerr << "clawrun: " << e.what() << "\n";
        code = 1;
    }
    loop.RunQuitPath();
    return code;
}

}  // namespace Game::App

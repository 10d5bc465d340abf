/*
 * Shows one popup or view by name on a booted game, as a picture, in a window or headless, and
 * turns the outcome into an exit code. RunPreviewCommand checks the options, sets up the clock,
 * data folder and sample tables, calls Preview and then runs the frame loop's quit path. Preview
 * looks the name up first, boots the game, runs the console lines and only then starts the
 * sample's task. Tasks are waited for by stepping the frame loop in Finish, up to a fixed number
 * of frames. Exit code 2 is a usage error, 1 a failure and 0 success.
 */
#include "app/preview_cli.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/boot_cli.h"
#include "app/game_mode.h"
#include "app/game_start.h"
#include "app/layout_check.h"
#include "app/main_menu_start.h"
#include "app/meta_start.h"
#include "app/preview_samples.h"
#include "boot/persistent_root.h"
#include "boot/world/stand_in_popup.h"
#include "core/time/date_time.h"
#include "core/time/device_clock.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "navigation/common/loading_overlay.h"
#include "navigation/common/toast_notification.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "navigation/view/view_controller.h"
#include "online/game/g_client.h"
#ifndef CLAWRUN_RELEASE
#include "platform/debug_console/debug_console.h"
#endif
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/render_system.h"

namespace Game::App {

namespace {

using Navigation::Popup::PopupIndex;
using Navigation::View::ViewIndex;

constexpr int kWidth = 540, kHeight = 1080;
constexpr double kFrame = 1.0 / 60;
constexpr int kMostFrames = 600;  // ten seconds of stepped frames for any one wait

// A frames value of -1 means --frames was absent: the screenshot path then steps one frame, and
// the window path has no frame limit.
struct PreviewCommand {
    bool popup = true;
    std::string name;
    bool window = false;
    std::string screenshot;
    int64_t frames = -1;
    std::string saveDir;
    std::string deviceTime;
    std::vector<std::string> console;
};

// The mode option carries the name as its value: `--popup Mail` gives popup true and name Mail,
// and any other mode counts as a view.
PreviewCommand Read(const CommandLine& line) {
    PreviewCommand command;
    command.popup = line.Mode() == "--popup";
    command.name = line.Text(line.Mode());
    command.window = line.Has("--window");
    command.screenshot = line.Text("--screenshot");
    command.frames = line.Whole("--frames", -1);
    command.saveDir = line.Text("--save-dir");
    command.deviceTime = line.Text("--device-time");
    command.console = line.Texts("--console");
    return command;
}

// Steps until the task is done (stepped clock); false when it never ended.
template <class T>
bool Finish(platform::FrameLoop& loop, platform::Task<T>& task) {
    // The task is tested before each step, so one that is already complete costs no frame.
    for (int i = 0; i < kMostFrames && !task.IsCompleted(); ++i) loop.Step(kFrame);
    return task.IsCompleted();
}

template <class T>
bool FinishedWell(platform::FrameLoop& loop, platform::Task<T>& task, const std::string& what) {
    if (!Finish(loop, task)) {
        std::cerr << "clawrun: " << what << " did not finish\n";
        return false;
    }
    // Result is called for its throw alone: a task that ended in an exception also counts as
    // completed in Finish, and its message is reported here.
    try {
        (void)task.Result();
    } catch (const std::exception& e) {
        std::cerr << "clawrun: " << what << " failed: " << e.what() << "\n";
        return false;
    }
    return true;
}

// The factory of NAME, or the usage error (said on stderr) when there is none.
// The chrome on the persistent root, initialised, refreshed, shown whole and on the campaign tab.
platform::Task<> EnterMainMenuAsync() {
    MetaUI::Home::MainMenu* menu = BuildMainMenu(Boot::CurrentPersistentRoot());
    (void)co_await menu->InitializeAsync(false, {});
    co_await menu->RefreshAsync({});
    co_await menu->ShowAsync(MainMenuFlags::All, {});
    menu->ForceSwitchView(MainMenuFooterType::Campaign);
}

// A name passes three tests in order: it is a value of the enum, the navigation table has its row,
// and a sample is registered for it. Each failure has its own message and gives nullopt, which
// Preview turns into exit code 2. The factory is returned as a copy and not called yet.
std::optional<PreviewFactory> FactoryOf(const PreviewCommand& command) {
    const char* kind = command.popup ? "popup" : "view";
    auto fail = [&](const std::string& why) -> std::optional<PreviewFactory> {
        std::cerr << "clawrun: " << why << "\n";
        return std::nullopt;
    };
    if (command.popup) {
        const auto index = platform::EnumTryParse<PopupIndex>(command.name);
        // None is a value of the enum and can parse, so it is refused by hand and reported as an
        // unknown name.
        if (!index || *index == PopupIndex::None) return fail("unknown popup " + command.name);
        auto rows =
            Navigation::Popup::PopupAssetCollection::LoadAsset(Navigation::Popup::kPopupCollectionAsset);
        if (rows.IsErr() || !rows.Value.collection.count(*index))
            return fail(std::string(kind) + " " + command.name +
                        " has no row in data/Navigation/popups.json");
        const auto& samples = PopupSamples();
        const auto found = samples.find(*index);
        if (found == samples.end()) return fail(std::string(kind) + " " + command.name + " has no sample");
        return found->second;
    }
    // The main menu is the chrome around the views, entered as the boot enters it.
    if (command.name == "MainMenu") return PreviewFactory(EnterMainMenuAsync);
    const auto index = platform::EnumTryParse<ViewIndex>(command.name);
    if (!index) return fail("unknown view " + command.name);
    auto rows = Navigation::View::ViewAssetCollection::LoadAsset(Navigation::View::kViewCollectionAsset);
    if (rows.IsErr() || !rows.Value.collection.count(*index))
        return fail(std::string(kind) + " " + command.name + " has no row in data/Navigation/views.json");
    const auto& samples = ViewSamples();
    const auto found = samples.find(*index);
    if (found == samples.end()) return fail(std::string(kind) + " " + command.name + " has no sample");
    return found->second;
}

// Looks through the whole stack, so a popup covered by another one still counts as open in the
// window loop.
bool Stacked(Navigation::Popup::PopupController& popups, PopupIndex index) {
    const auto stacked = popups.StackedIndices();
    return std::find(stacked.begin(), stacked.end(), index) != stacked.end();
}

int Preview(const PreviewCommand& command, platform::FrameLoop& loop) {
    // Done before the window and the boot, so a mistyped name fails at once.
    auto factory = FactoryOf(command);
    if (!factory) return 2;
    clawrun::RegisterAllLayoutReaders();
    platform::Screen::SetSize({kWidth, kHeight});

    // Declared before the game and so destroyed after it, since locals go in reverse order.
    std::unique_ptr<platform::Window> win;
    std::unique_ptr<platform::Renderer> offscreen;
    if (command.window) {
        win = OpenGameWindow(kWidth, kHeight);
        if (!win) return 1;
        platform::RenderSystem::Main().SetTarget(&win->renderer());
    }

    // The boot's two phases without its routing: the tables, the one navigation root (what is
    // drawn shows the real toast, installed before the meta start-up can open one) and the meta
    // start-up on the player's data.
    BootedGame game;
    game.drawn = command.window || !command.screenshot.empty();
    if (!BootWithoutRouting(loop, game, command.window)) return 1;
    auto* popups = game.boot->Root().popups;
    platform::CancellationTokenSource quit;

    for (const std::string& text : command.console) {
#ifndef CLAWRUN_RELEASE
        // Each command runs to its end before the next starts. Running out of frames, failing and
        // returning false all count as not taken; Result is asked last because it throws on a
        // failed task.
        auto ran = platform::DebugConsole::ExecuteAsync(text);
        if (!Finish(loop, ran) || !ran.IsCompletedSuccessfully() || !ran.Result()) {
            std::cerr << "clawrun: no console command takes \"" << text << "\"\n";
            return 2;
        }
#else
        // The shipping build has no development console.
        std::cerr << "clawrun: this build has no development console to run \"" << text << "\"\n";
        return 2;
#endif
    }

    const std::string label = std::string(command.popup ? "popup " : "view ") + command.name;
    auto shown = (*factory)();
    if (!FinishedWell(loop, shown, label)) return 1;
    std::cout << label << " shown" << std::endl;

    // Parsed as a popup even when a view was asked for, so each use below also tests
    // command.popup.
    const auto index = platform::EnumTryParse<PopupIndex>(command.name);
    if (!command.screenshot.empty()) {
        offscreen = platform::Renderer::CreateOffscreen(kWidth, kHeight);
        platform::RenderSystem::Main().SetTarget(offscreen.get());
        // At least one frame is stepped: -1 and 0 both become 1, while 30 steps thirty frames
        // before the picture is saved.
        loop.RunFrames(static_cast<int>(std::max<int64_t>(command.frames, 1)), kFrame);
        const bool written = offscreen->SavePng(command.screenshot);
        // The renderer is a local of this function, so the render system lets go of it whether or
        // not the file was written.
        platform::RenderSystem::Main().SetTarget(nullptr);
        if (!written) {
            std::cerr << "clawrun: cannot write " << command.screenshot << "\n";
            return 1;
        }
        std::cout << "clawrun: wrote " << command.screenshot << std::endl;
    } else if (win) {
        using Clock = std::chrono::steady_clock;
        const auto frameTime = std::chrono::microseconds(16667);
        platform::Subscription inputManager = StartInputManager(loop);
        auto last = Clock::now();
        int64_t frames = 0;
        auto& input = platform::InputSystem::Main();
        // Until the player closes it (popups), the window closes, or --frames.
        while (win->PumpEvents(input) && !input.GetKey("escape")) {
            // Real elapsed time is stepped here, not kFrame, so the game keeps pace with the clock
            // when a frame runs long.
            const auto now = Clock::now();
            loop.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            win->Present();
            if (command.popup && index && !Stacked(*popups, *index)) break;
            // The counter moves only when --frames was given, and it is tested after the frame is
            // presented, so 0 and 1 both show one frame.
            if (command.frames >= 0 && ++frames >= command.frames) break;
            const auto spent = Clock::now() - now;
            // A frame that took 5 ms sleeps for about 11.7 ms, and one over 16.667 ms does not
            // sleep. The sleep counts towards the elapsed time of the next step.
            if (spent < frameTime) std::this_thread::sleep_for(frameTime - spent);
        }
    }

    if (command.popup && index) {
        // Also reached after the player has closed the popup in the window; views skip this step.
        auto hidden = popups->HidePopupAsync(*index);
        if (!FinishedWell(loop, hidden, label + "'s hide")) return 1;
        std::cout << label << " closed" << std::endl;
    }
    platform::RenderSystem::Main().SetTarget(nullptr);
    Quendar::Online::GClient::SetLoadingOverlay(nullptr);
    quit.Cancel();
    return 0;
}

}  // namespace

void ReadPreviewCommand(const CommandLine& line) {
    (void)Read(line);
}

int RunPreviewCommand(const CommandLine& line) {
    const PreviewCommand command = Read(line);
    if (command.window && !HasDisplay()) {
        std::cerr << "clawrun: --window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; run "
                     "headless with --screenshot out.png\n";
        return 1;
    }
    if (command.window && !command.screenshot.empty()) {
        std::cerr << "clawrun: --window and --screenshot: give one\n";
        return 2;
    }
    // Held here and not in Preview, so the clock object outlives both the preview and the quit
    // path.
    std::unique_ptr<Quendar::Core::ManualDeviceClock> clock;
    if (!ReadDeviceTime(command.deviceTime, clock)) return 2;
    // The player's data lives in DIR for this run.
    if (!command.saveDir.empty()) ::setenv("CLAWRUN_DATA_HOME", command.saveDir.c_str(), 1);
    // Has to come before Preview, whose lookup would otherwise find the tables empty and report
    // that the name has no sample.
    RegisterBuiltInPreviewSamples();
    auto& loop = platform::FrameLoop::Main();
    int code = 1;
    // An exception from the preview becomes exit code 1 here, so the quit path below still runs
    // after it.
    try {
        code = Preview(command, loop);
    } catch (const std::exception& e) {
        std::cerr << "clawrun: " << e.what() << "\n";
        code = 1;
    }
    loop.RunQuitPath();
    return code;
}

}  // namespace Game::App

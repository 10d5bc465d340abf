#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "app/app_audio.h"
#include "app/battle_cli.h"
#include "app/claw_grab.h"
#include "app/console_list.h"
#include "app/item_content_check.h"
#include "app/register_all_bindings.h"
#include "app/run_save_cli.h"
#include "config/binding/type_binder.h"
#include "config/content_check/content_check.h"
#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/tasks/scheduler.h"

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/layout/layout_loader.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/screen.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tween/pause_tween_impl.h"
#include "platform/ui/render_system.h"
#include "run/services/class_operations.h"
#include "run/services/settings/settings_api.h"

namespace {

void PrintUsage() {
    std::cout
        << "usage: clawrun [--frames N] [--screenshot out.png] [--window] [--check-content]\n"
           "  --frames N            run N frames in all at 60 Hz (loading the tables included), then quit\n"
           "  --screenshot out.png  draw the first screen offscreen (540 x 1080) and write it as PNG\n"
           "  --window              open a window (needs a display); closes on quit or Escape\n"
           "  --check-content       load every table, list every content fault, exit 1 on any\n"
           "  --new-run-save --seed N --class C  print the record of a new run of class C on seed N\n"
           "  --read-run-save FILE  look a saved run over; exit 1 when it cannot be resumed\n"
           "  --battle B --class C --seed S  play one battle headless; --battles N plays many\n"
           "The tables are read from $CLAWRUN_DATA_DIR, else from the data folder of the source tree.\n";
}

// The first screen until the boot exists: the smoke layout.
constexpr const char* kFirstScreen = "layouts/smoke_screen";

// Loads every configuration table (the first step of start-up), stepping the loop while the
// files are read on workers. Reports rows per table and the time taken; false on a failure.
// Loading always runs to its end: a load left halfway would still be reading when the process
// shuts down.
bool LoadTables(platform::FrameLoop& loop, bool perTable) {
    auto load = Game::Config::Loader::LoadConfigAsync();
    // One frame per file: step only once a worker has handed its file back.
    platform::RunUntilComplete(loop, load);
    if (load.IsFaulted()) {
        load.MarkObserved();
        std::cerr << "clawrun: loading the tables failed: " << platform::DescribeException(load.Error())
                  << "\n";
        return false;
    }
    const auto set = Game::Config::Loader::Current();
    const auto& report = set->report;
    size_t rows = 0;
    for (const auto& table : report.tables) {
        rows += table.rows;
        if (perTable) {
            char line[160];
            std::snprintf(line, sizeof line, "  %2d %-44s %5zu rows", table.number,
                          std::string(table.property).c_str(), table.rows);
            platform::Console::Log(line);
        }
    }
    char summary[200];
    std::snprintf(summary, sizeof summary,
                  "clawrun: loaded %zu tables, %zu rows, %zu bytes in %.1f ms (%zu cell errors)",
                  report.tables.size(), rows, report.bytes, report.seconds * 1000.0, report.CellErrorCount());
    platform::Console::Log(summary);
    return true;
}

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
int RunWindow(platform::FrameLoop& loop, platform::Window& win, int frames) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    platform::LayoutLoader::Instantiate(kFirstScreen);
    platform::RenderSystem::Main().SetTarget(&win.renderer());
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
    return 0;
}

int CheckContent(platform::FrameLoop& loop) {
    if (!LoadTables(loop, false)) return 1;
    const auto failures = Game::Config::CheckContent(*Game::Config::Loader::Current());
    for (const auto& failure : failures) std::cout << Game::Config::ToString(failure) << "\n";
    const bool keysResolve = clawrun::CheckItemLogicKeys();
    const bool addressesResolve = clawrun::CheckContentAddresses();
    if (!failures.empty() || !keysResolve || !addressesResolve) {
        std::cout << "clawrun: content check failed: " << failures.size() << " faults"
                  << (keysResolve ? "" : ", and item logic keys without a class")
                  << (addressesResolve ? "" : ", and asset addresses that do not resolve") << "\n";
        return 1;
    }
    std::cout << "clawrun: content check passed\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int code = Game::App::MaybeRunClawGrab(argc, argv); code >= 0) return code;
    if (const int code = Game::App::MaybeRunBattleCli(argc, argv); code >= 0) return code;
    int frames = -1;
    std::string screenshot;
    bool window = false;
    bool checkContent = false;
    clawrun::RunSaveCommand runSave;
    for (int i = 1; i < argc; ++i) {
        std::string runSaveError;
        if (clawrun::ParseRunSaveArgument(i, argc, argv, runSave, runSaveError)) {
            if (runSaveError.empty()) continue;
            std::cerr << "clawrun: " << runSaveError << "\n";
            return 2;
        }
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            const char* text = argv[++i];
            const char* end = text + std::strlen(text);
            const auto [at, error] = std::from_chars(text, end, frames);
            if (error != std::errc() || at != end || frames < 0) {
                std::cerr << "clawrun: --frames takes a whole number of frames, 0 or more, not " << text
                          << "\n";
                return 2;
            }
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--window") == 0) {
            window = true;
        } else if (std::strcmp(argv[i], "--check-content") == 0) {
            checkContent = true;
        } else if (App::IsConsoleListArgument(argv[i])) {
            return App::PrintConsoleList();
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        } else {
            std::cerr << "clawrun: unknown argument " << argv[i] << "\n";
            PrintUsage();
            return 2;
        }
    }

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

    platform::FrameLoop::InstallSignalHandlers();
    platform::InstallPauseTween();
    Game::App::RegisterAllBindings();
    Game::App::InitializeAudio();
    App::RegisterConsoleCommands();
    auto& loop = platform::FrameLoop::Main();

    if (runSave.kind != clawrun::RunSaveCommand::Kind::None) {
        const int code = LoadTables(loop, false) ? clawrun::RunRunSaveCommand(runSave) : 1;
        loop.RunQuitPath();
        return code;
    }
    if (checkContent) {
        const int code = CheckContent(loop);
        loop.RunQuitPath();
        return code;
    }
    if (!LoadTables(loop, true)) {
        loop.RunQuitPath();
        return 1;
    }
    Game::GameSystem::Operations::InstallRunClassProvider();
    Game::GameSystem::Settings::API::Bind();
    // --frames N counts every frame of the process, the ones that load the tables included, so a
    // budget that loading alone overruns cannot be kept; say so rather than quietly run more.
    const int64_t loadFrames = loop.FrameCount();
    const int64_t needed = screenshot.empty() ? loadFrames : loadFrames + 1;
    if (frames >= 0 && frames < needed) {
        loop.RunQuitPath();
        std::cerr << "clawrun: --frames " << frames << " is too few: loading the tables takes " << loadFrames
                  << " frames" << (screenshot.empty() ? "" : ", and the screenshot one more") << "\n";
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
        if (win) return RunWindow(loop, *win, frames);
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

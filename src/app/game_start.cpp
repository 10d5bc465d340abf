/*
 * Start-up steps shared by the modes that load tables: process-wide registrations, the table load,
 * the window and an optional manual clock. PrepareStartUp goes first, since the load goes through
 * the resource set-up it makes. LoadTables then drives the main loop itself until the load
 * finishes, fails or runs out of frames. Failures are told on stderr and by the return value.
 */
#include "app/game_start.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "app/app_audio.h"
#include "app/console_list.h"
#include "app/register_all_bindings.h"
#include "config/loader/loader.h"
#include "kit/resources/text_resources_initializer.h"
#include "platform/assets/resources.h"
#include "platform/audio/mixer_sound_manager.h"
#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/render/window.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/pause_tween_impl.h"

namespace Game::App {

void PrepareStartUp(bool withMixer, bool bootRunsThem) {
    platform::FrameLoop::InstallSignalHandlers();
    platform::InstallPauseTween();
    if (!bootRunsThem) RegisterAllBindings();
    // The mixer goes in before the sound players are built: they keep the manager they were built
    // over. Silent if the device cannot open.
    if (withMixer) platform::InstallMixerSoundManager();
    if (!bootRunsThem) InitializeAudio();
    // Texts take their fonts and sheets from the catalogue; overrides go in before anything loads.
    Quendar::ResourceManagement::TextResourcesInitializer::Register();
    platform::Resources::RunRuntimeInitializers();
    ::App::RegisterConsoleCommands();
}

bool LoadTables(platform::FrameLoop& loop, bool perTable, int64_t frameBudget, bool* stopped) {
    auto load = Game::Config::Loader::LoadConfigAsync();
    // One frame per file: step only once a worker has handed its file back.
    auto& scheduler = loop.GetScheduler();
    // A negative budget means no limit. The budget is held against the loop's own frame count, not
    // a count begun here: with a budget of 30 and 10 frames already stepped, the loop stops once
    // the count reaches 30.
    while (!load.IsCompleted() && (frameBudget < 0 || loop.FrameCount() < frameBudget)) {
        while (scheduler.PendingCount() == 0 && !load.IsCompleted()) std::this_thread::yield();
        if (!load.IsCompleted()) loop.Step(1.0 / 60.0);
    }
    // Still incomplete here means the budget ran out. `stopped` is written only on this path, so a
    // caller that passes it sets it to false first to tell this false from a failed load.
    if (!load.IsCompleted()) {
        if (stopped) *stopped = true;
        return false;
    }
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
            platform::Console::Info(line);
        }
    }
    // snprintf cuts a line that is too long instead of writing past the buffer.
    char summary[200];
    std::snprintf(summary, sizeof summary,
                  "clawrun: loaded %zu tables, %zu rows, %zu bytes in %.1f ms (%zu cell errors)",
                  report.tables.size(), rows, report.bytes, report.seconds * 1000.0, report.CellErrorCount());
    platform::Console::Info(summary);
    return true;
}

std::unique_ptr<platform::Window> OpenGameWindow(int width, int height, const char* hint) {
    auto win = platform::Window::Open("clawrun", width, height);
    if (!win)
        std::cerr << "clawrun: the window could not open" << (hint ? std::string("; ") + hint : "") << "\n";
    return win;
}

bool ReadDeviceTime(const std::string& text, std::unique_ptr<Quendar::Core::ManualDeviceClock>& clock) {
    // Empty text succeeds and leaves `clock` as the caller passed it, so a null clock stays null.
    if (text.empty()) return true;
    const auto time = Quendar::Core::DateTime::TryParse(text);
    if (!time) {
        std::cerr << "clawrun: --device-time needs a UTC time like 2025-06-01T10:00:00Z, not " << text
                  << "\n";
        return false;
    }
    clock = std::make_unique<Quendar::Core::ManualDeviceClock>(*time);
    return true;
}

}  // namespace Game::App

#include "app/game_start.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/app_audio.h"
#include "app/console_list.h"
#include "app/register_all_bindings.h"
#include "config/loader/loader.h"
#include "platform/assets/resources.h"
#include "platform/audio/mixer_sound_manager.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/run_until_complete.h"
#include "platform/tween/pause_tween_impl.h"

namespace Game::App {

void PrepareStartUp(bool withMixer) {
    platform::FrameLoop::InstallSignalHandlers();
    platform::InstallPauseTween();
    RegisterAllBindings();
    // The mixer goes in before the sound players are built: they keep the manager they were built
    // over. Silent if the device cannot open.
    if (withMixer) platform::InstallMixerSoundManager();
    InitializeAudio();
    platform::Resources::RunRuntimeInitializers();  // resource overrides go in before anything loads
    ::App::RegisterConsoleCommands();
}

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

}  // namespace Game::App

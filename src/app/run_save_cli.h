#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"

namespace clawrun {

// The run-save commands of the command line: print a new run record, or look one over.
struct RunSaveCommand {
    enum class Kind { None, NewRunSave, ReadRunSave };
    Kind kind = Kind::None;
    uint32_t seed = 0;
    int32_t classId = 1;
    std::string file;
};

// The options of `--new-run-save` and of `--read-run-save FILE`.
RunSaveCommand ReadNewRunSave(const Game::App::CommandLine& line);
RunSaveCommand ReadReadRunSave(const Game::App::CommandLine& line);

// Loads the tables and runs the command: the exit code.
int RunRunSaveMode(const RunSaveCommand& command);

// Runs the command once the tables are loaded: 0 on success; 1 when the new record cannot be
// made or the saved one cannot be resumed.
int RunRunSaveCommand(const RunSaveCommand& command);

// Reads a saved record's text from `path`: only a regular file, and at most the store's record
// limit. The reason it cannot, or nothing.
std::optional<std::string> ReadSaveFileText(const std::string& path, std::string& text);

}  // namespace clawrun

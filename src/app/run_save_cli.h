#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace clawrun {

// The run-save commands of the command line: print a new run record, or look one over.
struct RunSaveCommand {
    enum class Kind { None, NewRunSave, ReadRunSave };
    Kind kind = Kind::None;
    uint32_t seed = 0;
    int32_t classId = 1;
    std::string file;
};

// Takes argv[i] (and its value) when it belongs to a run-save command, advancing i; false for
// any other argument. A bad value leaves `error` set.
bool ParseRunSaveArgument(int& i, int argc, char** argv, RunSaveCommand& command, std::string& error);

// Runs the command once the tables are loaded: 0 on success; 1 when the new record cannot be
// made or the saved one cannot be resumed.
int RunRunSaveCommand(const RunSaveCommand& command);

// Reads a saved record's text from `path`: only a regular file, and at most the store's record
// limit. The reason it cannot, or nothing.
std::optional<std::string> ReadSaveFileText(const std::string& path, std::string& text);

}  // namespace clawrun

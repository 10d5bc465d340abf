#pragma once

#include <span>
#include <string_view>

#include "app/command_line.h"

namespace Game::App {

// Every mode and option of `clawrun`, one row each: what `--help` prints and all the parser
// accepts.
std::span<const Option> ClawrunOptions();

// What runs a mode, and what reads its options (the table test calls `read` alone).
struct ModeEntry {
    std::string_view mode;
    int (*run)(const CommandLine&);
    void (*read)(const CommandLine&);
};
std::span<const ModeEntry> ClawrunModes();

// The text after the whole help: exit codes and where the tables and the player's data are.
std::string_view HelpFooter();

// Parses `args` (the arguments after the program's name) and runs the mode; the exit code.
// Help goes to stdout (0); a usage error names the option and shows the mode's usage on stderr (2).
int RunClawrun(std::span<const std::string_view> args);

}  // namespace Game::App

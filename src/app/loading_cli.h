#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --loading KEY [--window]`: the start-up, the persistent root, then one loading run of
// the processor registered under KEY (stepped clock, or the window's), and a line saying how it
// ended.
int RunLoadingCli(const CommandLine& line);
void ReadLoadingCli(const CommandLine& line);

}  // namespace Game::App

#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --completion-rewards`: loads the tables and prints what finishing a run of a chapter
// pays (before the caller's merge and boosts), one "Currency~0 780" line per entry, then the
// random state it leaves.
void ReadCompletionRewards(const CommandLine& line);
int RunCompletionRewards(const CommandLine& line);

}  // namespace Game::App

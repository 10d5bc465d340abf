#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --stage-events`: registers every class, then prints a line per event type (its value,
// and the group, fortune type and interfaces its class reports, or "no class"). With --check, each
// key without a class and each class that differs from its row follows on a line of its own, and
// any of them exits 1.
bool ReadStageEventsCheck(const CommandLine& line);
int RunStageEvents(const CommandLine& line);

}  // namespace Game::App

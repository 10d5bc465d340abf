#pragma once

#include "app/command_line.h"
#include "claw_machine/machine/claw_grab_run.h"

namespace Game::App {

// `clawrun --claw-grab [--items N] [--x X]`: one headless grab after a drop: one line per band of
// the drop (index, count, wait), one line per phase, then the counted items and the run's hash.
ClawGrabRun::Options ReadClawGrab(const CommandLine& line);
int RunClawGrab(const CommandLine& line);

}  // namespace Game::App

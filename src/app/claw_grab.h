#pragma once

#include <cstdint>
#include <optional>

#include "app/command_line.h"
#include "claw_machine/machine/claw_grab_run.h"

namespace Game::App {

// `clawrun --claw-grab [--items N] [--claw ID] [--seed S] [--grabs G] [--aim highest|x] [--x X]`:
// drops N shipped items (the item-physics rows in table order, wrapping) into the real machine
// and plays G claws: one line per band of the drop, one per phase, one per grab with what it
// collected, then the items lost, the items per claw and the run's hash.
ClawGrabRun::Options ReadClawGrab(const CommandLine& line);
int RunClawGrab(const CommandLine& line);

// `clawrun --claw-sweep [--seeds K] [--items N] [--grabs G] [--aim highest|x] [--x X]`: the claw
// grab on seeds 1..K for every claw id of the Grabber table, one line per claw id (lost items,
// items per claw, empty-claw share). With `--lone [--item ID]`: each shipped item (or ID) alone
// in the pool at 29 places across the steering range, one line per claw and item.
struct ClawSweepCommand {
    ClawGrabRun::Options options;
    int32_t seeds = 30;
    bool lone = false;
    std::optional<int32_t> item;
};
ClawSweepCommand ReadClawSweep(const CommandLine& line);
int RunClawSweep(const CommandLine& line);

}  // namespace Game::App

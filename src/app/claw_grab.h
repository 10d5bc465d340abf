#pragma once

namespace Game::App {

// `clawrun --claw-grab [--items N] [--claw ID] [--seed S] [--grabs G] [--aim highest|x] [--x X]`:
// drops N shipped items (the item-physics rows in table order, wrapping) into the real machine
// and plays G claws: one line per band of the drop, one per phase, one per grab with what it
// collected, then the items lost, the items per claw and the run's hash.
// Answers -1 when the command line asks for something else.
int MaybeRunClawGrab(int argc, char** argv);

// `clawrun --claw-sweep [--seeds K] [--items N] [--grabs G] [--aim highest|x] [--x X]`: the claw
// grab on seeds 1..K for every claw id of the Grabber table, one line per claw id (lost items,
// items per claw, empty-claw share). With `--lone [--item ID]`: each shipped item (or ID) alone
// in the pool at 29 places across the steering range, one line per claw and item.
int MaybeRunClawSweep(int argc, char** argv);

}  // namespace Game::App

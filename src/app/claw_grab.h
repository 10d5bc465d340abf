#pragma once

namespace Game::App {

// `clawrun --claw-grab [--items N] [--x X]`: one headless grab after a drop: one line per band of
// the drop (index, count, wait), one line per phase, then the counted items and the run's hash.
// Answers -1 when the command line asks for something else.
int MaybeRunClawGrab(int argc, char** argv);

}  // namespace Game::App

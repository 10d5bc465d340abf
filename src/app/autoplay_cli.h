#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --autoplay`: the booted game played as a player's finger would, on the stepped 1/60 s
// clock: from the main menu (or a first launch) through a run to its result and back to the
// menu, acting only through taps on the real screens' buttons. A line per screen; exit 1 naming
// the screen not reached within 600 s of game time.
void ReadAutoplayCommand(const CommandLine& line);
int RunAutoplayCommand(const CommandLine& line);

}  // namespace Game::App

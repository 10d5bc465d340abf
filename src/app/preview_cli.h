#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --popup NAME` and `clawrun --view NAME`: the navigation root over the player's data
// (its popup controller the popup port before the meta start-up), each --console line in order,
// then the sample row of NAME. Prints "popup NAME shown", then "popup NAME closed" once it is
// hidden again (headless: at once; --screenshot: after drawing frame --frames; --window: when the
// player closes it or the window). A name without a row or sample, or a console line no command
// takes, is a usage error (exit 2) naming it.
void ReadPreviewCommand(const CommandLine& line);
int RunPreviewCommand(const CommandLine& line);

}  // namespace Game::App

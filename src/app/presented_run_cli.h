#pragma once

#include "app/run_cli.h"

namespace Game::App {

// `clawrun --run --window` and `clawrun --run --screenshot FILE [--frames N]`: the whole run on the
// battle scene with the real stage-event screen. In the window a person taps the choices (the
// mouse as touch) until the run ends or the window closes; offscreen the policy's answers are
// tapped on the buttons and frame N (240 by default) is written as a PNG at 540 x 1080.
int RunPresentedRun(const RunCommand& command);

}  // namespace Game::App

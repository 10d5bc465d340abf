#include <string_view>
#include <vector>

#include "app/clawrun_options.h"
#include "platform/frame_loop.h"

// The modes and their options are in clawrun_options.cpp; each mode runs from its own file.
int main(int argc, char** argv) {
    // Tears the main loop down in its fixed order (quit path, pending work, services) before
    // the statics go, whichever way main returns.
    const platform::MainLoopShutdown shutdown;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return Game::App::RunClawrun(args);
}

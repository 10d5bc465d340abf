#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/console.h"
#include "platform/frame_loop.h"

namespace {

void PrintUsage() {
    std::cout << "usage: clawrun [--frames N]\n"
                 "  --frames N   run N frames headless at 60 Hz, then quit\n";
}

}  // namespace

int main(int argc, char** argv) {
    int frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        } else {
            std::cerr << "clawrun: unknown argument " << argv[i] << "\n";
            PrintUsage();
            return 2;
        }
    }

    platform::FrameLoop::InstallSignalHandlers();
    auto& loop = platform::FrameLoop::Main();
    // Nothing is on screen yet: without --frames the loop runs one frame and quits.
    const int toRun = frames < 0 ? 1 : frames;
    for (int i = 0; i < toRun && !loop.QuitRequested(); ++i) loop.Step(1.0 / 60.0);
    loop.RunQuitPath();
    platform::Console::Log("clawrun: ran " + std::to_string(loop.FrameCount()) + " frames, quitting");
    return 0;
}

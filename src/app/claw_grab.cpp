#include "app/claw_grab.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

#include "claw_machine/machine/claw_grab_run.h"

namespace Game::App {

namespace {
template <class T>
bool Parse(const char* text, T& value) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end;
}
}  // namespace

int MaybeRunClawGrab(int argc, char** argv) {
    bool wanted = false;
    for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], "--claw-grab") == 0;
    if (!wanted) return -1;
    ClawGrabRun::Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--claw-grab") == 0) continue;
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--items") == 0 && hasValue) {
            if (!Parse(argv[++i], options.items) || options.items < 0) {
                std::cerr << "clawrun: --items takes a whole number, 0 or more, not " << argv[i] << "\n";
                return 2;
            }
        } else if (std::strcmp(argv[i], "--x") == 0 && hasValue) {
            if (!Parse(argv[++i], options.targetX)) {
                std::cerr << "clawrun: --x takes a number, not " << argv[i] << "\n";
                return 2;
            }
        } else {
            std::cerr << "clawrun: --claw-grab takes only --items N and --x X, not " << argv[i] << "\n";
            return 2;
        }
    }
    const ClawGrabRun run = ClawGrabRun::Run(options);
    for (const std::string& line : run.Lines()) std::cout << line << "\n";
    if (!run.error.empty()) {
        std::cerr << "clawrun: " << run.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace Game::App

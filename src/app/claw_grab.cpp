#include "app/claw_grab.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "claw_machine/machine/claw_grab_run.h"
#include "claw_machine/machine/item_spawner_component.h"
#include "platform/random/shared_random.h"

namespace Game::App {

namespace {
constexpr uint32_t kSharedSeed = 20;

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
    // The drop shuffles with the shared source: a fixed seed makes the run repeatable.
    platform::SharedRandom::InitState(kSharedSeed);
    std::vector<std::string> bands;
    auto trace = ItemSpawner::TraceBands([&bands](const ItemSpawner::Band& band) {
        char line[96];
        std::snprintf(line, sizeof line, "band %d count %d wait %.3f", band.index, band.count, band.wait);
        bands.emplace_back(line);
    });
    const ClawGrabRun run = ClawGrabRun::Run(options);
    trace = {};
    for (const std::string& line : bands) std::cout << line << "\n";
    for (const std::string& line : run.Lines()) std::cout << line << "\n";
    if (!run.error.empty()) {
        std::cerr << "clawrun: " << run.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace Game::App

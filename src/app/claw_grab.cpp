#include "app/claw_grab.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "claw_machine/machine/item_spawner_component.h"
#include "platform/random/shared_random.h"

namespace Game::App {

namespace {
constexpr uint32_t kSharedSeed = 20;
}  // namespace

ClawGrabRun::Options ReadClawGrab(const CommandLine& line) {
    ClawGrabRun::Options options;
    options.items = static_cast<int32_t>(line.Whole("--items", options.items));
    // A float holds what the claw can reach; a double beyond its range would not convert.
    const double x = line.Decimal("--x", options.targetX);
    options.targetX = static_cast<float>(std::clamp<double>(x, -FLT_MAX, FLT_MAX));
    return options;
}

int RunClawGrab(const CommandLine& line) {
    const ClawGrabRun::Options options = ReadClawGrab(line);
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

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// One headless grab over a seeded pool, steered only through the input actions: the claw is
// steered to `targetX`, "Jump" is pressed, and the grab is pulled to its end at 60 frames a second.
struct ClawGrabRun {
    struct Options {
        int32_t items = 6;
        float targetX = 0;
        double timeScale = 1;
        uint32_t engineSeed = 1;  // the shared random source's seed
    };
    struct PhaseLine {
        int32_t phase;
        int64_t frame;
        double time;
        float clawX;
        float clawY;
    };
    std::vector<PhaseLine> phases;
    std::vector<int64_t> items;     // the counter's Items
    std::vector<int64_t> allItems;  // and AllItems
    uint64_t hash = 0;              // of every pose of the pool and the claw at every phase
    std::string error;

    // Runs on a fresh main loop (the caller's loop is reset).
    static ClawGrabRun Run(const Options& options);
    std::vector<std::string> Lines() const;
};

}  // namespace Game

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/values/id.h"

namespace Game {

// Headless grabs over a seeded pool of the real machine, steered only through the input actions:
// the items are dropped (or spawned at one place), then each claw is steered to its target, "Jump"
// is pressed, and the grab is pulled to its end at 60 frames a second. The item tables must be
// installed: the items are the shipped item-physics rows.
struct ClawGrabRun {
    enum class Aim : uint8_t {
        Highest,  // the highest item in the pool, as the battle policy aims
        X,        // a fixed x
    };
    // The most items a run drops: the pool fills within its frames (a minute of game time) with
    // 500 shipped items; 1,000 never settle, and the fill fails after a long wait.
    static constexpr int32_t kMostItems = 500;
    struct Options {
        int32_t items = 6;
        int32_t clawId = 1;
        float clawScale = 1;
        // Seeds the shared random source and the drop's placement stream.
        uint32_t seed = 1;
        int32_t grabs = 1;
        Aim aim = Aim::X;
        float targetX = 0;
        double timeScale = 1;
        // The item ids, taken in order and wrapping; empty: the item-physics rows in table order.
        std::vector<Id> itemIds;
        // Spawned at this place instead of dropped (a lone item at a chosen x).
        std::optional<float> spawnX;
        // The phase lines of every grab (the golden keeps them); off in sweeps.
        bool recordPhases = true;
    };
    struct PhaseLine {
        int32_t grab;
        int32_t phase;
        int64_t frame;
        double time;
        float clawX;
        float clawY;
    };
    struct Grab {
        float targetX = 0;
        std::vector<int64_t> collected;  // entities published by the collector, in order
        std::vector<int64_t> items;      // the counter's Items
        std::vector<int64_t> allItems;   // and AllItems
    };
    std::vector<PhaseLine> phases;
    std::vector<Grab> grabs;
    int32_t lost = 0;     // items found outside the machine (put back by its guard)
    int32_t spilled = 0;  // items that reached the collector without a claw (not from an open one)
    // Items left at the end beyond the pool's right wall (in the chute), where no claw reaches.
    int32_t stranded = 0;
    uint64_t hash = 0;  // of every pose of the pool and the claw at every phase
    std::string error;

    int32_t CollectedCount() const;
    int32_t EmptyGrabs() const;

    // Runs on a fresh main loop (the caller's loop is reset) and tears everything down again,
    // also after a failure.
    static ClawGrabRun Run(const Options& options);
    std::vector<std::string> Lines() const;
};

}  // namespace Game

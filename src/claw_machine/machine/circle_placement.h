#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "platform/random/random_stream.h"

namespace platform {
class WorkerPool;
}

namespace Game {

// One placed circle: its centre and radius.
struct PlacedCircle {
    float x = 0;
    float y = 0;
    float r = 0;
};

// Packs circles upward from `minY` between `minX` and `maxX`: each radius climbs row by row over
// a grid with a random offset per candidate until it overlaps nothing placed before it. All
// arithmetic is single precision and accumulated, so a state and the radii give the same heap on
// every machine.
struct PlaceCirclesJob {
    std::vector<float> radii;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    int32_t maxYSteps = 0;
    float yStep = 0;
    float maxOffset = 0;
    platform::RandomStream rand;
    std::vector<platform::Vector2> centers;
    std::vector<PlacedCircle> placed;
    // Every candidate tried (two draws each), for the goldens and the bench.
    int64_t candidates = 0;

    void Execute();
};

// Places one circle per index against a fixed set, each index on its own generator; indices do
// not see each other, so they may run at once. An index that finds no room gets NaN coordinates
// and keeps its radius.
struct PlaceCircleParallelJob {
    std::vector<float> radii;
    std::vector<PlacedCircle> existingPlaced;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    int32_t maxYSteps = 0;
    float yStep = 0;
    float maxOffset = 0;
    std::vector<platform::Vector2> centers;
    std::vector<PlacedCircle> placed;
    std::vector<platform::RandomStream> randomGenerators;
    std::vector<int64_t> candidates;

    // Sizes the output slots to the radii.
    void Prepare();
    void Execute(int32_t index);
    // Runs every index on `pool` and waits for all of them.
    void Run(platform::WorkerPool& pool);
};

// The placement radius of each item, at least 0.5, in list order; fewer than 20 are padded to 20
// with copies of the first, so a small drop picks its places from a heap spread over the band.
std::vector<float> PadPlacementRadii(std::vector<float> radii);

// Runs `job` on `pool` and waits for it.
void RunAndWait(PlaceCirclesJob& job, platform::WorkerPool& pool);

}  // namespace Game

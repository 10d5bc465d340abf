/*
 * Finds room for circles in a band by trying grid points with random offsets, row above row, until
 * a candidate is inside the walls and overlaps nothing. The sequential job tests each circle
 * against those it has already placed and draws from one generator, so the order of the radii
 * shapes the heap. The parallel job tests against a fixed set, with a generator and an output slot
 * per index. Both can run inline or on a worker pool, and the caller waits either way.
 */
#include "claw_machine/machine/circle_placement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <latch>
#include <limits>

#include "platform/tasks/worker_pool.h"

namespace Game {

namespace {
// A circle with NaN coordinates blocks nothing, because a comparison with NaN is false.
bool Overlaps(const std::vector<PlacedCircle>& placed, float cx, float cy, float r) {
    for (const auto& p : placed) {
        const float dx = cx - p.x;
        const float dy = cy - p.y;
        // Touching (distance exactly r + p.r) is room enough.
        if (std::sqrt(dx * dx + dy * dy) < r + p.r) return true;
    }
    return false;
}

// There is no upper bound here: maxYSteps is what limits the height.
bool OutOfBand(float cx, float cy, float r, float minX, float maxX, float minY) {
    return cx - r < minX || cx + r > maxX || cy - r < minY;
}
}  // namespace

// Raising to 0.5 comes before padding, so the copies have the raised radius too.
std::vector<float> PadPlacementRadii(std::vector<float> radii) {
    constexpr size_t kLeast = 20;
    for (float& r : radii) r = std::max(r, 0.5f);
    if (!radii.empty() && radii.size() < kLeast) radii.resize(kLeast, radii.front());
    return radii;
}

// Outputs are appended and never cleared, so a job is meant for one run. A radius that finds no
// room adds no entry, and later centres then no longer share an index with their radii.
void PlaceCirclesJob::Execute() {
    for (const float r : radii) {
        float y = minY;
        bool accepted = false;
        for (int32_t row = 0; row < maxYSteps && !accepted; ++row) {
            // The step is half the radius, so radii must be above 0 for x to advance.
            for (float x = minX + r; x <= maxX - r; x = x + r * 0.5f) {
                // Both draws happen before any test, so a rejected candidate uses up two numbers
                // as well.
                const float u = rand.NextFloat();
                const float v = rand.NextFloat();
                ++candidates;
                const float cx = x + u * maxOffset;
                const float cy = y + v * maxOffset;
                if (OutOfBand(cx, cy, r, minX, maxX, minY) || Overlaps(placed, cx, cy, r)) continue;
                placed.push_back({cx, cy, r});
                centers.push_back({cx, cy});
                accepted = true;
                break;
            }
            const float rise = 2 * r + yStep;
            y = y + rise;
        }
    }
}

void PlaceCircleParallelJob::Prepare() {
    centers.assign(radii.size(), {});
    placed.assign(radii.size(), {});
    candidates.assign(radii.size(), 0);
    // Unlike the outputs, generators already set by the caller survive this resize.
    randomGenerators.resize(radii.size());
}

void PlaceCircleParallelJob::Execute(int32_t index) {
    const auto i = static_cast<size_t>(index);
    const float r = radii[i];
    // Works on a copy that is written back at the end, also when no room was found.
    platform::RandomStream rand = randomGenerators[i];
    int64_t tried = 0;
    float y = minY;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    platform::Vector2 center{kNaN, kNaN};
    PlacedCircle circle{kNaN, kNaN, r};
    bool accepted = false;
    for (int32_t row = 0; row < maxYSteps && !accepted; ++row) {
        for (float x = minX + r; x <= maxX - r; x = x + r * 0.5f) {
            const float u = rand.NextFloat();
            const float v = rand.NextFloat();
            ++tried;
            // Here the offset goes both ways: u = 0 gives -maxOffset and u = 0.5 gives none.
            const float cx = x + (2 * u - 1) * maxOffset;
            const float cy = y + (2 * v - 1) * maxOffset;
            if (OutOfBand(cx, cy, r, minX, maxX, minY) || Overlaps(existingPlaced, cx, cy, r)) continue;
            center = {cx, cy};
            circle = {cx, cy, r};
            accepted = true;
            break;
        }
        const float rise = 2 * r + yStep;
        y = y + rise;
    }
    centers[i] = center;
    placed[i] = circle;
    randomGenerators[i] = rand;
    if (i < candidates.size()) candidates[i] = tried;
}

void PlaceCircleParallelJob::Run(platform::WorkerPool& pool) {
    if (centers.size() != radii.size()) Prepare();
    const auto count = static_cast<int32_t>(radii.size());
    if (count == 0) return;
    if (platform::WorkerPool::IsInline()) {
        for (int32_t i = 0; i < count; ++i) Execute(i);
        return;
    }
    std::latch done(count);
    for (int32_t i = 0; i < count; ++i)
        pool.Enqueue([this, i, &done] {
            Execute(i);
            done.count_down();
        });
    // The queued lambdas use `this` and the latch by reference, so Run must not return earlier.
    done.wait();
}

void RunAndWait(PlaceCirclesJob& job, platform::WorkerPool& pool) {
    if (platform::WorkerPool::IsInline()) {
        job.Execute();
        return;
    }
    std::promise<void> finished;
    auto joined = finished.get_future();
    pool.Enqueue([&job, &finished] {
        try {
            job.Execute();
            finished.set_value();
        } catch (...) {
            finished.set_exception(std::current_exception());
        }
    });
    // Rethrows on the calling thread what Execute threw on the worker.
    joined.get();
}

}  // namespace Game

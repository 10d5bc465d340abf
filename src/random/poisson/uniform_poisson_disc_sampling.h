#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "platform/random/random_stream.h"

namespace Quendar::RandomGenerators::PoissonDiscSamplings {

using platform::Vector2;

// Column-major grid of 1-based point numbers (0 = empty).
struct PointGrid {
    int32_t columns = 0, rows = 0;
    std::vector<int32_t> cells;
    int32_t& At(int32_t column, int32_t row) { return cells[static_cast<std::size_t>(column * rows + row)]; }
    int32_t At(int32_t column, int32_t row) const {
        return cells[static_cast<std::size_t>(column * rows + row)];
    }
};

// Evenly spread points with one fixed radius, from the caller's stream.
struct UniformPoissonDiscSampling {
    // A radius of 0 or less is an argument error raised before any draw.
    static std::vector<Vector2> GeneratePoints(platform::RandomStream& random, float radius,
                                               Vector2 sampleRegionSize, int32_t numSamplesBeforeRejection);

    static bool IsValid(Vector2 candidate, Vector2 sampleRegionSize, float cellSize, float radius,
                        const std::vector<Vector2>& points, const PointGrid& grid);
};

}  // namespace Quendar::RandomGenerators::PoissonDiscSamplings

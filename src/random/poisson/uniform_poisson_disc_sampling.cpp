/*
 * Scatters points over a rectangle so that they stay at least one radius apart. GeneratePoints
 * sizes a grid, then keeps picking a random spawn point and trying candidates in the ring between
 * one and two radii around it until no spawn points are left. IsValid finds the neighbours of a
 * candidate through the numbers in the grid, so an accepted point must enter both the point list
 * and the grid before the next test.
 */
#include "random/poisson/uniform_poisson_disc_sampling.h"

#include <algorithm>
#include <cmath>

#include "platform/exception.h"

namespace Quendar::RandomGenerators::PoissonDiscSamplings {
namespace {

float Sin(float a) {
    return static_cast<float>(std::sin(static_cast<double>(a)));
}
float Cos(float a) {
    return static_cast<float>(std::cos(static_cast<double>(a)));
}

// Truncated cell coordinate, kept on the grid: a coordinate just below the size can round up
// to the column count in single precision.
int32_t CellOf(float coordinate, float cellSize, int32_t cells) {
    const auto c = static_cast<int32_t>(coordinate / cellSize);
    // With no cells the upper bound would be -1, and std::clamp needs a low bound that does not
    // exceed the high one.
    return std::clamp(c, 0, std::max(cells - 1, 0));
}

}  // namespace

std::vector<Vector2> UniformPoissonDiscSampling::GeneratePoints(platform::RandomStream& random, float radius,
                                                                Vector2 sampleRegionSize,
                                                                int32_t numSamplesBeforeRejection) {
    if (!(radius > 0))
        throw platform::Exception("The radius must be positive", platform::ExceptionKind::Argument);
    // A cell's diagonal equals the radius, so two points in one cell would be too close and one
    // number per cell is enough. A radius of 1.4142135 gives cells of side 1.
    const float cellSize = radius / 1.4142135f;
    const float columns = std::ceil(sampleRegionSize.x / cellSize);
    const float rows = std::ceil(sampleRegionSize.y / cellSize);
    if (!(columns >= 0 && rows >= 0 && columns * rows <= 1.0e8f))
        throw platform::Exception("The sample region cannot be covered by a grid",
                                  platform::ExceptionKind::Argument);

    PointGrid grid{static_cast<int32_t>(columns), static_cast<int32_t>(rows), {}};
    grid.cells.assign(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows), 0);

    std::vector<Vector2> points;
    // The centre only seeds the search and is not itself a result: a region of 1 by 1 with radius
    // 2 yields no points.
    std::vector<Vector2> spawnPoints{{sampleRegionSize.x * 0.5f, sampleRegionSize.y * 0.5f}};
    while (!spawnPoints.empty()) {
        const auto s = static_cast<std::size_t>(random.NextInt(static_cast<int32_t>(spawnPoints.size())));
        const Vector2 centre = spawnPoints[s];
        bool accepted = false;
        for (int32_t attempt = 0; attempt < numSamplesBeforeRejection; ++attempt) {
            const float angle = random.NextFloat() * 3.1415927f * 2;
            const float distance = random.NextFloat(radius, radius + radius);
            const Vector2 candidate{centre.x + Sin(angle) * distance, centre.y + Cos(angle) * distance};
            if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid)) {
                points.push_back(candidate);
                spawnPoints.push_back(candidate);
                // Must follow the push, so that the size is the new point's 1-based number.
                grid.At(CellOf(candidate.x, cellSize, grid.columns),
                        CellOf(candidate.y, cellSize, grid.rows)) = static_cast<int32_t>(points.size());
                accepted = true;
                break;
            }
        }
        // Erasing keeps the order of the remaining spawn points, on which later index draws
        // depend; another order would change the points a given stream produces.
        if (!accepted) spawnPoints.erase(spawnPoints.begin() + static_cast<std::ptrdiff_t>(s));
    }
    return points;
}

bool UniformPoissonDiscSampling::IsValid(Vector2 candidate, Vector2 sampleRegionSize, float cellSize,
                                         float radius, const std::vector<Vector2>& points,
                                         const PointGrid& grid) {
    if (!(candidate.x >= 0 && candidate.x < sampleRegionSize.x && candidate.y >= 0 &&
          candidate.y < sampleRegionSize.y))
        return false;
    const int32_t column = CellOf(candidate.x, cellSize, grid.columns);
    const int32_t row = CellOf(candidate.y, cellSize, grid.rows);
    // Cells three columns or rows away start at least two cell sides off, about 1.41 radii, so two
    // each way suffice. At column 0 of 10 the scan covers 0 to 2.
    const int32_t startX = std::max(0, column - 2), endX = std::min(column + 2, grid.columns - 1);
    const int32_t startY = std::max(0, row - 2), endY = std::min(row + 2, grid.rows - 1);
    for (int32_t x = startX; x <= endX; ++x) {
        for (int32_t y = startY; y <= endY; ++y) {
            const int32_t number = grid.At(x, y) - 1;
            if (number < 0) continue;
            const Vector2& p = points[static_cast<std::size_t>(number)];
            const float dx = candidate.x - p.x, dy = candidate.y - p.y;
            // A point exactly one radius away passes.
            if (dx * dx + dy * dy < radius * radius) return false;
        }
    }
    return true;
}

}  // namespace Quendar::RandomGenerators::PoissonDiscSamplings

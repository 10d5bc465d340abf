#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "platform/random/random_stream.h"
#include "random/spatial_grid_2d.h"

namespace Quendar::RandomGenerators::PoissonDiscSamplings {

using platform::Vector2;

// Evenly spread points whose exclusion radius is asked of a function at every attempt.
// The sampler draws from its own copy of the stream it was given.
class VariablePoissonSampler2D {
public:
    using GetRadiusAt = std::function<float(int32_t index, float x, float y)>;

    VariablePoissonSampler2D(const platform::RandomStream& random, float width, float height,
                             int32_t rejectionLimit)
        : RejectionLimit(rejectionLimit), _maxPoint{width, height}, _rng(random) {}

    bool IsGenerating = false;
    std::vector<Vector2> Samples;
    int32_t RejectionLimit;

    float Width() const { return _maxPoint.x; }
    float Height() const { return _maxPoint.y; }
    const platform::RandomStream& Stream() const { return _rng; }

    // False when a generation is already running. A radius of 0 or less (or NaN) from the
    // function counts as a rejected attempt, so such radii can never keep the run going.
    bool Generate(const GetRadiusAt& radiusFunc, float minRadius, float maxRadius);

    void Initialize(float minRadius, float maxRadius);
    void GenerateFirstPoint();
    void AddSample(const Vector2& point);
    int32_t GetRandomActiveListIndex();
    Vector2 GenerateRandomPointInAnnulus(const Vector2& p, float radius);

private:
    Vector2 _maxPoint;
    platform::RandomStream _rng;
    std::unique_ptr<SpatialGrid2D<int32_t>> _spatialGrid;
    std::vector<int32_t> _activeList;
};

}  // namespace Quendar::RandomGenerators::PoissonDiscSamplings

/*
 * Grows points outward from the centre of the region. Generate resets the state, adds the first
 * point and then visits random entries of the active list, which holds indices into Samples. A
 * visit ends with one accepted point or, after RejectionLimit failed attempts, with the entry's
 * removal; the run ends when the list is empty.
 */
#include "random/poisson/variable_poisson_sampler_2d.h"

#include <cmath>

namespace Quendar::RandomGenerators::PoissonDiscSamplings {

void VariablePoissonSampler2D::Initialize(float minRadius, float maxRadius) {
    IsGenerating = true;
    _spatialGrid = std::make_unique<SpatialGrid2D<int32_t>>(Width(), Height(), minRadius, maxRadius);
    _activeList.clear();
    _activeList.reserve(static_cast<std::size_t>(_spatialGrid->CellsPerX) *
                        static_cast<std::size_t>(_spatialGrid->CellsPerY));
    Samples = {};
}

void VariablePoissonSampler2D::GenerateFirstPoint() {
    AddSample({Width() * 0.5f, Height() * 0.5f});
}

void VariablePoissonSampler2D::AddSample(const Vector2& point) {
    _activeList.push_back(static_cast<int32_t>(Samples.size()));
    Samples.push_back(point);
}

int32_t VariablePoissonSampler2D::GetRandomActiveListIndex() {
    return _rng.NextInt(static_cast<int32_t>(_activeList.size()));
}

Vector2 VariablePoissonSampler2D::GenerateRandomPointInAnnulus(const Vector2& p, float radius) {
    const float distance = _rng.NextFloat(radius, radius + radius);
    const float angle = _rng.NextFloat() * 6.2831855f;
    return {p.x + static_cast<float>(std::cos(static_cast<double>(angle))) * distance,
            p.y + static_cast<float>(std::sin(static_cast<double>(angle))) * distance};
}

bool VariablePoissonSampler2D::Generate(const GetRadiusAt& radiusFunc, float minRadius, float maxRadius) {
    if (IsGenerating) return false;
    // Clears the flag on every way out, also when radiusFunc throws. It is set up after the test
    // above, so a nested call returns false and leaves the outer run's flag alone.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    };
    Done done{IsGenerating};
    Initialize(minRadius, maxRadius);
    GenerateFirstPoint();
    while (!_activeList.empty()) {
        const auto a = static_cast<std::size_t>(GetRandomActiveListIndex());
        const int32_t k = _activeList[a];
        // Without this a limit of 0 would still make one attempt.
        bool retire = RejectionLimit <= 0;
        for (int32_t attempts = 0; !retire;) {
            const Vector2 p = Samples[static_cast<std::size_t>(k)];
            const float r = radiusFunc(k, p.x, p.y);
            const Vector2 candidate = GenerateRandomPointInAnnulus(p, r);
            // The grid gets the index that AddSample is about to give the point, so nothing may be
            // added in between.
            if (r > 0 &&
                _spatialGrid->AddIfOpen(static_cast<int32_t>(Samples.size()), candidate.x, candidate.y, r)) {
                AddSample(candidate);
                break;
            }
            if (++attempts >= RejectionLimit) retire = true;
        }
        if (retire) {
            // The last entry fills the gap: removing position 1 from [0, 4, 7, 9] leaves [0, 9,
            // 7].
            _activeList[a] = _activeList.back();
            _activeList.pop_back();
        }
    }
    return true;
}

}  // namespace Quendar::RandomGenerators::PoissonDiscSamplings

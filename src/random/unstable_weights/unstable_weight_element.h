#pragma once

#include <utility>

namespace Quendar::RandomGenerators::UnstableWeights {

// One source of a drifting pool: its key, start weight, the fall when picked and its share
// of what is passed on when another source is picked.
template <class TKey>
class UnstableWeightElement {
public:
    TKey key{};
    float initialWeight = 0;
    float weightFactor = 0;
    float distributaryWeight = 0;

    UnstableWeightElement() = default;
    UnstableWeightElement(TKey k, float initial, float factor, float distributary)
        : key(std::move(k)), initialWeight(initial), weightFactor(factor), distributaryWeight(distributary) {}
};

}  // namespace Quendar::RandomGenerators::UnstableWeights

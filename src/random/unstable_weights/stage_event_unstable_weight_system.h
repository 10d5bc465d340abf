/*
 * Keeps one drifting weight per source and shifts weight from a picked source to the others.
 * SetSources must come first, as it fills the keys, weights, lookup map and share total that
 * ChangeWeight works from. The caller reports each pick through ChangeWeight and reads the result
 * from Weights, where position i belongs to the key at position i in Keys.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/random/system_random.h"
#include "random/unstable_weights/unstable_weight_element.h"

namespace Quendar::RandomGenerators::UnstableWeights {

// The older self-contained variant that keeps its own weights. Unlike the stage-event
// controllers, it raises each other source by its own weightFactor, so the total drifts.
template <class T, class Hash = std::hash<T>>
class StageEventUnstableWeightSystem {
public:
    explicit StageEventUnstableWeightSystem(std::shared_ptr<platform::SystemRandom> random)
        : _random(std::move(random)) {}
    StageEventUnstableWeightSystem() : _random(std::make_shared<platform::SystemRandom>()) {}

    // Replaces everything held before, so weights that have drifted go back to their initial
    // values.
    void SetSources(std::span<const UnstableWeightElement<T>> sources) {
        _keys.clear();
        _sourceIndices =
            std::unordered_map<T, std::pair<int32_t, UnstableWeightElement<T>>, Hash>(sources.size());
        for (std::size_t i = 0; i < sources.size(); ++i) {
            _keys.push_back(sources[i].key);
            _sourceIndices.insert_or_assign(sources[i].key,
                                            std::make_pair(static_cast<int32_t>(i), sources[i]));
        }
        _sumOfDistributaryWeight = CalculateSumOfDistributaryWeight(sources);
        _weights.clear();
        for (const auto& s : sources) _weights.push_back(s.initialWeight);
    }

    static float CalculateSumOfDistributaryWeight(std::span<const UnstableWeightElement<T>> sources) {
        float sum = 0;
        for (const auto& s : sources) sum += s.distributaryWeight;
        return sum;
    }

    // A key that is not among the sources changes nothing.
    void ChangeWeight(const T& key) {
        const auto picked = _sourceIndices.find(key);
        if (picked == _sourceIndices.end()) return;
        const auto& [position, source] = picked->second;
        _weights[static_cast<std::size_t>(position)] -= source.weightFactor;
        // The shares of all the other sources together. With factors 1, 2 and 4 and shares 1, 1
        // and 3, picking the first lowers it by 1 and leaves 5 - 1 = 4; the second gains 2 * 1 / 4
        // = 0.5 and the third 4 * 3 / 4 = 3.
        const float normaliser = _sumOfDistributaryWeight - source.distributaryWeight;
        for (std::size_t i = 0; i < _sourceIndices.size() && i < _keys.size(); ++i) {
            const auto other = _sourceIndices.find(_keys[i]);
            // Skips the picked source, whose share is not in the normaliser. A lone source
            // therefore never reaches the division by 0.
            if (other == _sourceIndices.end() || other->second.second.key == key) continue;
            const auto& [otherPosition, otherSource] = other->second;
            _weights[static_cast<std::size_t>(otherPosition)] +=
                otherSource.weightFactor * otherSource.distributaryWeight / normaliser;
        }
    }

    const std::vector<float>& Weights() const { return _weights; }
    const std::vector<T>& Keys() const { return _keys; }

private:
    std::shared_ptr<platform::SystemRandom> _random;
    std::vector<T> _keys;
    std::vector<float> _weights;
    // Maps a key to its position in _weights and a copy of its source, so the caller's span need
    // not outlive SetSources.
    std::unordered_map<T, std::pair<int32_t, UnstableWeightElement<T>>, Hash> _sourceIndices;
    float _sumOfDistributaryWeight = 0;
};

}  // namespace Quendar::RandomGenerators::UnstableWeights

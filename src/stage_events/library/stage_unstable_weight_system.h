#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/utilities/index_error.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/random/random_stream.h"
#include "random/key_text.h"
#include "random/unstable_weights/unstable_weight_element.h"
#include "random/unstable_weights/unstable_weight_system.h"

namespace Quendar::StageEventSystems::MonoRoute::WeightSystems {

// One step of the day's draw (group, fortune type or event type): the pool of the current stage
// range, one weight per element, a seeded stream, and a rebalancing that moves weight from what
// was drawn to the rest so the total holds. Where the weights and the range mark are kept is the
// owner's business (the four persistence hooks).
template <class TKey>
class StageUnstableWeightSystem
    : public RandomGenerators::UnstableWeights::UnstableWeightSystem<TKey>::IController {
public:
    using Element = RandomGenerators::UnstableWeights::UnstableWeightElement<TKey>;
    using Picker = RandomGenerators::UnstableWeights::UnstableWeightSystem<TKey>;
    using PoolProvider = RandomGenerators::UnstableWeights::IPoolProvider<TKey>;

    ~StageUnstableWeightSystem() override = default;
    StageUnstableWeightSystem(const StageUnstableWeightSystem&) = delete;
    StageUnstableWeightSystem& operator=(const StageUnstableWeightSystem&) = delete;

    std::vector<float>& Weights() override { return weights_; }
    const std::vector<float>& Weights() const { return weights_; }
    // Stores the current weights.
    void SaveWeights() override = 0;
    TKey FromIndex(int32_t index) override {
        Quendar::Core::CheckIndex(index, _sources.size());
        return _sources[static_cast<std::size_t>(index)].key;
    }
    // The first element with the key, or -1.
    int32_t ToIndex(const TKey& key) override {
        for (std::size_t i = 0; i < _sources.size(); ++i)
            if (_sources[i].key == key) return static_cast<int32_t>(i);
        return -1;
    }

    // Takes the pool of `stage`. On a range change the mark is stored and the weights start from
    // the pool's initial ones; otherwise the stored weights come back when they fit the pool.
    void SetupRandomEvent(int32_t stage, bool isReachNextStage) {
        if (_weightSystem) ClearSavedWeights();
        _weightSystem = std::make_unique<Picker>(*this);
        _sources.clear();
        const auto pool = _poolProvider.GetWeightElementsByStage(stage, _nextStage);
        _sources.assign(pool.begin(), pool.end());
        setupStage_ = stage;
        _sumDistributaryWeight = 0;
        for (const auto& e : _sources) _sumDistributaryWeight += e.distributaryWeight;

        std::vector<float> next;
        if (isReachNextStage) {
            SaveStageToChancePool(_nextStage);
        } else {
            next = GetSavedWeights();
            // A list of another length was stored for another pool (the content changed between
            // saving and resuming): it cannot be matched element by element.
            if (!next.empty() && next.size() != _sources.size())
                platform::Console::Warning(fmt::format(
                    "Stored weights of {} have {} entries for a pool of {}; the initial weights are used",
                    Key(), next.size(), _sources.size()));
            if (next.size() != _sources.size()) next.clear();
        }
        if (next.empty() && !_sources.empty())
            for (const auto& e : _sources) next.push_back(e.initialWeight);
        weights_.clear();
        _weightSystem->AddIntoSourceList(next);
    }

    // Rebalances after `key` was chosen: it loses its factor, which the others share by their
    // distributary weights. Weights are never clamped.
    void ChangeWeight(const TKey& key) {
        if (IgnoresOnChange(key)) return;
        const int32_t index = ToIndex(key);
        if (index < 0 || !_weightSystem) {
            platform::Console::Error(
                fmt::format("Cannot handle weight of {}. will be skip", RandomGenerators::KeyText(key)));
            return;
        }
        const Element changed = _sources[static_cast<std::size_t>(index)];
        _weightSystem->Change(index, [&](float w) { return w - changed.weightFactor; });
        const float lastSum = _sumDistributaryWeight - changed.distributaryWeight;
        // Nothing to share by: spreading would divide by zero or flip signs, and a NaN would be saved.
        if (!(lastSum > 0)) return;
        for (std::size_t i = 0; i < _sources.size(); ++i) {
            const Element& e = _sources[i];
            if (e.key == key) continue;
            _weightSystem->Change(static_cast<int32_t>(i), [&](float w) {
                return w + changed.weightFactor * e.distributaryWeight / lastSum;
            });
        }
    }

    bool IsPoolValid(int32_t stage) const { return stage < _nextStage; }
    bool IsPoolEmpty() const { return _sources.empty(); }

    const std::vector<Element>& Sources() const { return _sources; }
    int32_t NextStage() const { return _nextStage; }
    float SumDistributaryWeight() const { return _sumDistributaryWeight; }
    // The name warnings give (the key the owner stores the weights under).
    virtual std::string_view Key() const = 0;

protected:
    StageUnstableWeightSystem(PoolProvider& poolProvider, int32_t nextStage, platform::RandomStream& random,
                              bool pickerAtConstruction)
        : _poolProvider(poolProvider), _nextStage(nextStage), _random(random) {
        if (pickerAtConstruction) _weightSystem = std::make_unique<Picker>(*this);
    }

    virtual void SaveStageToChancePool(int32_t stage) = 0;
    // Empty when nothing is stored.
    virtual std::vector<float> GetSavedWeights() = 0;
    virtual void ClearSavedWeights() = 0;
    virtual bool IgnoresOnChange(const TKey&) const { return false; }

    // Unfiltered: a double draw, two steps of the stream.
    TKey DrawUnfiltered() {
        Picker& picker = RequirePool();
        return picker.GetRandomFromList(_random);
    }
    // Filtered: a float draw, one step; with nothing left the pool's last element.
    TKey DrawFiltered(const std::function<bool(const TKey&)>& isExcluded) {
        Picker& picker = RequirePool();
        return picker.GetRandomFromList(
            [&](int32_t i) { return isExcluded(_sources[static_cast<std::size_t>(i)].key); }, _random);
    }

    std::unique_ptr<Picker> _weightSystem;
    PoolProvider& _poolProvider;
    std::vector<Element> _sources;
    float _sumDistributaryWeight = 0;
    int32_t _nextStage;
    platform::RandomStream& _random;

private:
    Picker& RequirePool() {
        if (_sources.empty() || !_weightSystem)
            throw platform::Exception(
                fmt::format("{} has no element to draw at stage {}", Key(), setupStage_),
                platform::ExceptionKind::InvalidOperation);
        return *_weightSystem;
    }

    std::vector<float> weights_;
    int32_t setupStage_ = -1;
};

}  // namespace Quendar::StageEventSystems::MonoRoute::WeightSystems

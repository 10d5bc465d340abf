#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/utilities/index_error.h"
#include "random/key_text.h"
#include "random/random_from_weight_extensions.h"
#include "random/unstable_weights/unstable_weight_element.h"

namespace Quendar::RandomGenerators::UnstableWeights {

// How a controller obtains the sources that apply at a stage of the run.
template <class T>
class IPoolProvider {
public:
    virtual ~IPoolProvider() = default;
    // nextStage: the first stage at which another pool applies, INT32_MAX when none.
    virtual std::span<const UnstableWeightElement<T>> GetWeightElementsByStage(int32_t currentStage,
                                                                               int32_t& nextStage) = 0;
};

// Picks from, reads and changes a weight list that its controller owns and saves. The
// controller decides the update rule; every change is saved at once.
template <class T>
class UnstableWeightSystem {
public:
    class IController {
    public:
        virtual ~IController() = default;
        virtual std::vector<float>& Weights() = 0;
        virtual void SaveWeights() = 0;
        virtual T FromIndex(int32_t index) = 0;
        virtual int32_t ToIndex(const T& type) = 0;
    };

    explicit UnstableWeightSystem(IController& controller) : _controller(&controller) {}

    void AddIntoSourceList(std::span<const float> weights) {
        auto& list = _controller->Weights();
        list.insert(list.end(), weights.begin(), weights.end());
        _controller->SaveWeights();
    }

    // A random object (its double draw).
    T GetRandomFromList(platform::SystemRandom& random) {
        return Pick::GetRandomIndexFromListRate(Weights(), random, Converter());
    }
    // A stream, two steps.
    T GetRandomFromList(platform::RandomStream& random) {
        return Pick::GetRandomIndexFromListRate(Weights(), random, Converter());
    }
    // The shared random source, weights multiplied position by position.
    T GetRandomFromList(std::span<const float> weightMultiplier) {
        return Pick::GetRandomIndexFromListRate(Weights(), weightMultiplier, Converter());
    }
    // The shared random source.
    T GetRandomFromList() { return Pick::GetRandomIndexFromListRate(Weights(), Converter()); }
    // A stream, one step; positions the filter returns true for are left out.
    T GetRandomFromList(const std::function<bool(int32_t)>& filter, platform::RandomStream& random) {
        return Pick::GetRandomIndexFromListRate(Weights(), random, filter, Converter());
    }

    float GetWeightValue(const T& sourceIndex) { return GetWeightValue(_controller->ToIndex(sourceIndex)); }
    float GetWeightValue(int32_t index) {
        auto& list = _controller->Weights();
        Core::CheckIndex(index, list.size());
        return list[static_cast<std::size_t>(index)];
    }

    void Change(const T& sourceIndex, const std::function<float(float)>& changed) {
        const float current = GetWeightValue(_controller->ToIndex(sourceIndex));
        Store(_controller->ToIndex(sourceIndex), changed(current));
    }
    void Change(int32_t index, const std::function<float(float)>& changed) {
        Store(index, changed(GetWeightValue(index)));
    }

    void SaveWeights() { _controller->SaveWeights(); }

    std::string ToString() {
        const auto& list = _controller->Weights();
        std::string out;
        float sum = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            out += fmt::format("{}: {}\n", KeyText(_controller->FromIndex(static_cast<int32_t>(i))), list[i]);
            sum += list[i];
        }
        out += fmt::format("sum: {}\n", sum);
        return out;
    }

private:
    using Pick = RandomFromWeightExtensions<T>;

    std::span<const float> Weights() { return _controller->Weights(); }
    typename Pick::Converter Converter() {
        return [c = _controller](int32_t i) { return c->FromIndex(i); };
    }
    void Store(int32_t index, float value) {
        auto& list = _controller->Weights();
        Core::CheckIndex(index, list.size());
        list[static_cast<std::size_t>(index)] = value;
        _controller->SaveWeights();
    }

    IController* _controller;
};

// A plain list of weighted entries, picked with optional multipliers from the shared source.
template <class T>
class UnstableWeightElementSystem {
public:
    void AddIntoSources(std::span<const WeightElement<T>> weights) {
        _weights.insert(_weights.end(), weights.begin(), weights.end());
    }
    T GetRandomElement(std::span<const WeightElement<T>> multipliers = {}) {
        return RandomFromWeightExtensions<T>::GetRandomIndexFromListRate(
            std::span<const WeightElement<T>>(_weights), multipliers);
    }
    const std::vector<WeightElement<T>>& Sources() const { return _weights; }

private:
    std::vector<WeightElement<T>> _weights;
};

}  // namespace Quendar::RandomGenerators::UnstableWeights

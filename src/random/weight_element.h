#pragma once

#include <utility>

namespace Quendar::RandomGenerators {

// A weighted entry. Zero and negative weights are taken as they are.
template <class T>
struct WeightElement {
    static constexpr float DEFAULT_WEIGHT = 1.0f;

    T data{};
    float weight = DEFAULT_WEIGHT;

    WeightElement() = default;
    WeightElement(T d, float w) : data(std::move(d)), weight(w) {}

    friend bool operator==(const WeightElement&, const WeightElement&) = default;
};

}  // namespace Quendar::RandomGenerators

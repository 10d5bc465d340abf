/*
 * Picks one entry of a list with a chance in proportion to its weight, mostly by passing the call
 * on to the extension class unchanged. The stream pick over weighted entries is worked out here:
 * it sums the weights, scales the sum by one draw and walks the list, subtracting weights until
 * the value turns negative or the list ends.
 */
#pragma once

#include "random/random_from_weight_extensions.h"

namespace Quendar::RandomGenerators {

// Nine of the weighted picks, as the extension class has them, except that the pick over
// weighted entries from a stream draws in single precision: one step where the extension
// class takes two.
template <class T>
class RandomFromWeight {
    using Ext = RandomFromWeightExtensions<T>;

public:
    using Converter = typename Ext::Converter;
    using Exclusion = typename Ext::Exclusion;
    template <class T2>
    using RateGetter = typename Ext::template RateGetter<T2>;
    template <class T2>
    using ElementFunc = typename Ext::template ElementFunc<T2>;

    // Without a converter the position itself is the result, which only works when T is int32_t or
    // an enumeration over it; other types raise InvalidCast after the draw.
    static T GetRandomIndexFromListRate(std::span<const float> weights, const Converter& converter = {}) {
        return Ext::GetRandomIndexFromListRate(weights, converter);
    }
    static T GetRandomIndexFromListRate(std::span<const float> weights, const Exclusion& isExcluded,
                                        const Converter& converter) {
        return Ext::GetRandomIndexFromListRate(weights, isExcluded, converter);
    }
    static T GetRandomIndexFromListRate(std::span<const WeightElement<T>> weights) {
        return Ext::GetRandomIndexFromListRate(weights);
    }
    // Single precision: one step of the stream.
    static T GetRandomIndexFromListRate(std::span<const WeightElement<T>> weights,
                                        platform::RandomStream& random) {
        const auto n = static_cast<int32_t>(weights.size());
        const auto w = [&](int32_t i) { return weights[static_cast<std::size_t>(i)].weight; };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        // With weights 1, 2, 3, 4 the total is 10, and a draw of 0.5 gives 5, then 4, 2 and -1:
        // position 2 is picked.
        const float value = total * random.NextFloat();
        // An empty list leaves the walk at -1, so the index error comes after the stream has
        // moved.
        return pick_detail::At(weights, pick_detail::Walk(n, value, w, pick_detail::kNone)).data;
    }
    static T GetRandomIndexFromListRate(std::span<const WeightElement<T>> weights,
                                        std::span<const WeightElement<T>> multipliers) {
        return Ext::GetRandomIndexFromListRate(weights, multipliers);
    }
    static T GetRandomIndexFromListRate(std::span<const float> weights, platform::SystemRandom& random,
                                        const Converter& converter) {
        return Ext::GetRandomIndexFromListRate(weights, random, converter);
    }
    static T GetRandomIndexFromListRate(std::span<const float> weights, std::span<const float> multiplier,
                                        const Converter& converter) {
        return Ext::GetRandomIndexFromListRate(weights, multiplier, converter);
    }
    // The getter runs once per element for the total and again for each element walked, so it must
    // give the same answer both times.
    template <class T2>
    requires(!std::is_same_v<T2, float>) static T
        GetRandomIndexFromListRate(const std::vector<T2>& weights, const RateGetter<T2>& rateGetter,
                                   const Converter& func) {
        return Ext::GetRandomIndexFromListRate(weights, rateGetter, func);
    }
    template <class T2>
    requires(!std::is_same_v<T2, float>) static T
        GetRandomIndexFromListRate(const std::vector<T2>& weights, const RateGetter<T2>& rateGetter,
                                   const ElementFunc<T2>& func) {
        return Ext::GetRandomIndexFromListRate(weights, rateGetter, func);
    }
};

}  // namespace Quendar::RandomGenerators

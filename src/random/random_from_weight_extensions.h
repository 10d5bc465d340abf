#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <vector>

#include "core/utilities/index_error.h"
#include "platform/exception.h"
#include "platform/random/random_stream.h"
#include "platform/random/shared_random.h"
#include "platform/random/system_random.h"
#include "random/list_pool.h"
#include "random/weight_element.h"

namespace Quendar::RandomGenerators {

// (max - min) * NextDouble() + min, in that order, in double precision.
struct SystemRandomExtensions {
    static double Next(platform::SystemRandom& random, double minimum, double maximum) {
        return (maximum - minimum) * random.NextDouble() + minimum;
    }
};

namespace pick_detail {

// Walks from position -1 while a next position exists and the value is not negative,
// subtracting each visited position's weight (excluded ones subtract nothing).
template <class Value, class WeightAt, class Excluded>
int32_t Walk(int32_t count, Value value, WeightAt&& weightAt, Excluded&& excluded) {
    int32_t p = -1;
    while (p + 1 < count && value >= 0) {
        ++p;
        if (!excluded(p)) value -= weightAt(p);
    }
    return p;
}

template <class Value, class WeightAt, class Excluded>
Value Total(int32_t count, WeightAt&& weightAt, Excluded&& excluded) {
    Value total = 0;
    for (int32_t i = 0; i < count; ++i)
        if (!excluded(i)) total += weightAt(i);
    return total;
}

inline constexpr auto kNone = [](int32_t) { return false; };

template <class T>
struct IsEnumOverInt32 : std::false_type {};
template <class T>
requires std::is_enum_v<T>
struct IsEnumOverInt32<T> : std::is_same<std::underlying_type_t<T>, int32_t> {
};

// The picked position as the result when no converter was given: only a 32-bit integer or an
// enumeration over one can hold it.
template <class T>
T FromIndex(int32_t p) {
    if constexpr (std::is_same_v<T, int32_t> || IsEnumOverInt32<T>::value)
        return static_cast<T>(p);
    else
        throw platform::Exception("Invalid cast from Int32 to the result type",
                                  platform::ExceptionKind::InvalidCast);
}

template <class List>
const auto& At(const List& list, int32_t p) {
    Core::CheckIndex(p, list.size());
    return list[static_cast<std::size_t>(p)];
}

}  // namespace pick_detail

// Weighted random picks: a value is drawn between 0 and the sum of the weights and the list is
// walked until it is used up. Each overload draws exactly once from its source; which source
// and precision it uses fixes how far a caller's stream moves (one step for single precision,
// two for double), so saved runs replay only through the same overloads.
template <class T>
class RandomFromWeightExtensions {
public:
    using Converter = std::function<T(int32_t)>;
    using Exclusion = std::function<bool(int32_t)>;
    template <class T2>
    using RateGetter = std::function<float(const T2&)>;
    template <class T2>
    using ElementFunc = std::function<T(const T2&)>;

    // 1: shared random source, single precision.
    static T GetRandomIndexFromListRate(std::span<const float> weights, const Converter& converter = {}) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return weights[static_cast<std::size_t>(i)]; };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        const float value = platform::SharedRandom::Range(0.0f, total);
        return Convert(pick_detail::Walk(n, value, w, pick_detail::kNone), converter);
    }

    // 2: positions for which isExcluded is true count for nothing; shared random source.
    static T GetRandomIndexFromListRate(std::span<const float> weights, const Exclusion& isExcluded,
                                        const Converter& converter) {
        auto flags = ExclusionFlags(weights, isExcluded);
        const auto excluded = [&](int32_t i) { return (*flags)[static_cast<std::size_t>(i)] != 0; };
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return weights[static_cast<std::size_t>(i)]; };
        const float total = pick_detail::Total<float>(n, w, excluded);
        const float value = platform::SharedRandom::Range(0.0f, total);
        return Convert(pick_detail::Walk(n, value, w, excluded), converter);
    }

    // 3: as 2 from a stream, one step.
    static T GetRandomIndexFromListRate(std::span<const float> weights, platform::RandomStream& random,
                                        const Exclusion& isExcluded, const Converter& converter) {
        auto flags = ExclusionFlags(weights, isExcluded);
        const auto excluded = [&](int32_t i) { return (*flags)[static_cast<std::size_t>(i)] != 0; };
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return weights[static_cast<std::size_t>(i)]; };
        const float total = pick_detail::Total<float>(n, w, excluded);
        const float value = total * random.NextFloat();
        return Convert(pick_detail::Walk(n, value, w, excluded), converter);
    }

    // 4: weighted entries, shared random source.
    static T GetRandomIndexFromListRate(std::span<const WeightElement<T>> weights) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return weights[static_cast<std::size_t>(i)].weight; };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        const float value = platform::SharedRandom::Range(0.0f, total);
        return pick_detail::At(weights, pick_detail::Walk(n, value, w, pick_detail::kNone)).data;
    }

    // 5: weighted entries, a random object, double precision.
    static T GetRandomIndexFromListRate(std::span<const WeightElement<T>> weights,
                                        platform::SystemRandom& random) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) {
            return static_cast<double>(weights[static_cast<std::size_t>(i)].weight);
        };
        const double total = pick_detail::Total<double>(n, w, pick_detail::kNone);
        const double value = SystemRandomExtensions::Next(random, 0.0, total);
        return pick_detail::At(weights, pick_detail::Walk(n, value, w, pick_detail::kNone)).data;
    }

    // 6: weighted entries, a stream, double precision: two steps.
    static T GetRandomIndexFromListRate(std::span<const WeightElement<T>> weights,
                                        platform::RandomStream& random) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) {
            return static_cast<double>(weights[static_cast<std::size_t>(i)].weight);
        };
        const double total = pick_detail::Total<double>(n, w, pick_detail::kNone);
        const double value = total * random.NextDouble();
        return pick_detail::At(weights, pick_detail::Walk(n, value, w, pick_detail::kNone)).data;
    }

    // 7: each entry's weight times the weight of the last multiplier with equal data; no
    // multipliers is row 4. Shared random source.
    static T GetRandomIndexFromListRate(std::span<const WeightElement<T>> weights,
                                        std::span<const WeightElement<T>> multipliers) {
        if (multipliers.empty()) return GetRandomIndexFromListRate(weights);
        std::vector<WeightElement<T>> scaled;
        scaled.reserve(weights.size());
        for (const auto& e : weights) {
            float weight = e.weight;
            for (const auto& m : multipliers)
                if (Matches(m.data, e.data)) weight = e.weight * m.weight;
            scaled.emplace_back(e.data, weight);
        }
        return GetRandomIndexFromListRate(std::span<const WeightElement<T>>(scaled));
    }

    // 8: a random object; the value is worked out in double and rounded to single.
    static T GetRandomIndexFromListRate(std::span<const float> weights, platform::SystemRandom& random,
                                        const Converter& converter) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return weights[static_cast<std::size_t>(i)]; };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        const auto value = static_cast<float>(random.NextDouble() * static_cast<double>(total));
        return Convert(pick_detail::Walk(n, value, w, pick_detail::kNone), converter);
    }

    // 9: a stream, double-precision draw (two steps), value rounded to single.
    static T GetRandomIndexFromListRate(std::span<const float> weights, platform::RandomStream& random,
                                        const Converter& converter) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return weights[static_cast<std::size_t>(i)]; };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        const auto value = static_cast<float>(random.NextDouble() * static_cast<double>(total));
        return Convert(pick_detail::Walk(n, value, w, pick_detail::kNone), converter);
    }

    // 10: weight i times multiplier i; no multipliers is row 1. A shorter multiplier list
    // fails with the index error while the total is formed.
    static T GetRandomIndexFromListRate(std::span<const float> weights, std::span<const float> multiplier,
                                        const Converter& converter) {
        if (multiplier.empty()) return GetRandomIndexFromListRate(weights, converter);
        const auto n = Count(weights);
        const auto w = [&](int32_t i) {
            return weights[static_cast<std::size_t>(i)] * pick_detail::At(multiplier, i);
        };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        const float value = platform::SharedRandom::Range(0.0f, total);
        return Convert(pick_detail::Walk(n, value, w, pick_detail::kNone), converter);
    }

    // 11: weights read by a getter; the converter gets the position.
    template <class T2>
    requires(!std::is_same_v<T2, float>) static T
        GetRandomIndexFromListRate(const std::vector<T2>& weights, const RateGetter<T2>& rateGetter,
                                   const Converter& func) {
        return Convert(GetterPickShared(weights, rateGetter), func);
    }

    // 12: weights read by a getter; the element function gets the element.
    template <class T2>
    requires(!std::is_same_v<T2, float>) static T
        GetRandomIndexFromListRate(const std::vector<T2>& weights, const RateGetter<T2>& rateGetter,
                                   const ElementFunc<T2>& func) {
        return ConvertElement(weights, GetterPickShared(weights, rateGetter), func);
    }

    // 13: as 12 from a stream, one step.
    template <class T2>
    requires(!std::is_same_v<T2, float>) static T
        GetRandomIndexFromListRate(const std::vector<T2>& weights, platform::RandomStream& random,
                                   const RateGetter<T2>& rateGetter, const ElementFunc<T2>& func) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return rateGetter(weights[static_cast<std::size_t>(i)]); };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        const float value = total * random.NextFloat();
        return ConvertElement(weights, pick_detail::Walk(n, value, w, pick_detail::kNone), func);
    }

protected:
    template <class List>
    static int32_t Count(const List& list) {
        return static_cast<int32_t>(list.size());
    }

    static T Convert(int32_t p, const Converter& converter) {
        return converter ? converter(p) : pick_detail::FromIndex<T>(p);
    }

    template <class T2>
    static T ConvertElement(const std::vector<T2>& weights, int32_t p, const ElementFunc<T2>& func) {
        return func ? func(pick_detail::At(weights, p)) : pick_detail::FromIndex<T>(p);
    }

    template <class T2>
    static int32_t GetterPickShared(const std::vector<T2>& weights, const RateGetter<T2>& rateGetter) {
        const auto n = Count(weights);
        const auto w = [&](int32_t i) { return rateGetter(weights[static_cast<std::size_t>(i)]); };
        const float total = pick_detail::Total<float>(n, w, pick_detail::kNone);
        const float value = platform::SharedRandom::Range(0.0f, total);
        return pick_detail::Walk(n, value, w, pick_detail::kNone);
    }

    // The flags are asked for every position, in order, before the draw; the lease gives them
    // back on every way out.
    static typename ListPool<char>::Lease ExclusionFlags(std::span<const float> weights,
                                                         const Exclusion& isExcluded) {
        auto flags = ListPool<char>::Borrow();
        for (std::size_t i = 0; i < weights.size(); ++i)
            flags->push_back(isExcluded(static_cast<int32_t>(i)) ? 1 : 0);
        return flags;
    }

    // The multiplier's value is asked whether it equals the entry's; an absent object matches
    // nothing.
    static bool Matches(const T& multiplierData, const T& entryData) {
        if constexpr (requires { multiplierData == nullptr; }) {
            if (multiplierData == nullptr) return false;
        }
        return multiplierData == entryData;
    }
};

}  // namespace Quendar::RandomGenerators

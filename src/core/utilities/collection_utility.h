#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/result.h"
#include "core/utilities/index_error.h"
#include "platform/random/random_stream.h"
#include "platform/random/system_random.h"

namespace Quendar::Core {

// The two random sources the shuffles and takes accept. Seeded runs depend on the exact number
// and order of draws below, so each helper draws exactly once.
inline int32_t DrawBetween(platform::RandomStream& rand, int32_t min, int32_t max) {
    return rand.NextInt(min, max);
}
inline int32_t DrawBetween(platform::SystemRandom& rand, int32_t min, int32_t max) {
    return rand.Next(min, max);
}
inline int32_t DrawBelow(platform::SystemRandom& rand, int32_t max) {
    return rand.Next(max);
}

// Unique adds, safe reads, fills, and the random shuffle and takes.
// A list is std::vector; an array is a mutable std::span (reordered in place where a take says
// so); a read-only span is std::span<const T> (never reordered).
struct CollectionUtility {
    template <class T>
    static void AddUnique(std::vector<T>& array, const T& obj) {
        if (std::find(array.begin(), array.end(), obj) == array.end()) array.push_back(obj);
    }

    template <class T>
    static void AddRangeUnique(std::vector<T>& array, const std::vector<T>& obj) {
        for (const auto& o : obj) AddUnique(array, o);
    }

    // For i = 0..count-1: j in [i, count), then swap slots i and j. One draw per element,
    // the last one included.
    template <class T, class Rand>
    static void MutShuffle(std::span<T> array, Rand& rand) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            const auto j = static_cast<std::size_t>(
                DrawBetween(rand, static_cast<int32_t>(i), static_cast<int32_t>(array.size())));
            // A draw of the slot itself leaves it in place: moving it out twice would empty it.
            if (j != i) std::swap(array[i], array[j]);
        }
    }
    template <class T, class Rand>
    static void MutShuffle(std::vector<T>& array, Rand& rand) {
        MutShuffle(std::span<T>(array), rand);
    }

    template <class T>
    static Result<T> TakeOne(std::span<const T> array, platform::SystemRandom& rand) {
        if (array.empty()) return Result<T>::Err(std::string("Empty"));
        if (array.size() == 1) return Result<T>(array[0]);
        return Result<T>(
            array[static_cast<std::size_t>(DrawBelow(rand, static_cast<int32_t>(array.size())))]);
    }
    template <class T>
    static Result<T> TakeOne(const std::vector<T>& array, platform::SystemRandom& rand) {
        return TakeOne(std::span<const T>(array), rand);
    }

    // The list take: the list is shuffled in place (unless it is one element and one is asked),
    // then its first `amount` elements, or all of it when amount reaches the count, come back.
    template <class T, class Rand>
    static std::vector<T> TakeRandom(std::vector<T>& array, Rand& rand, int32_t amount) {
        const auto count = static_cast<int32_t>(array.size());
        if (amount == 1 && count == 1) return array;
        MutShuffle(array, rand);
        if (amount != count && count >= amount) {
            if (amount <= 0) return {};
            return std::vector<T>(array.begin(), array.begin() + amount);
        }
        return array;
    }

    // The array take. With amount at least the length the array is shuffled in place and
    // returned whole; otherwise the array is left alone and `amount` pairwise different values
    // are drawn. When it holds fewer different values than asked, the result holds every
    // different value it has (in the order drawn) rather than drawing forever.
    template <class T>
    requires(!std::is_const_v<T>) static std::vector<T> TakeRandom(std::span<T> array,
                                                                   platform::SystemRandom& rand,
                                                                   int32_t amount) {
        const auto length = static_cast<int32_t>(array.size());
        if (length == 0) return {};
        if (amount == 1) {
            if (length == 1) return std::vector<T>(array.begin(), array.end());
            return {array[static_cast<std::size_t>(DrawBelow(rand, length))]};
        }
        if (amount >= length) {
            MutShuffle(array, rand);
            return std::vector<T>(array.begin(), array.end());
        }
        return PickDistinct(std::span<const T>(array), rand, amount);
    }

    // The span take: never reorders the span; with 2 * amount at least the length it runs the
    // array take on a copy.
    template <class T>
    static std::vector<T> TakeRandom(std::span<const T> span, platform::SystemRandom& rand, int32_t amount) {
        const auto length = static_cast<int32_t>(span.size());
        if (length == 0) return {};
        if (amount == 1) {
            if (length == 1) return std::vector<T>(span.begin(), span.end());
            return {span[static_cast<std::size_t>(DrawBelow(rand, length))]};
        }
        if (2 * static_cast<int64_t>(amount) >= length) {
            std::vector<T> copy(span.begin(), span.end());
            return TakeRandom(std::span<T>(copy), rand, amount);
        }
        return PickDistinct(span, rand, amount);
    }

    template <class T>
    static void Fill(std::vector<T>& array, const T& value) {
        for (auto& e : array) e = value;
    }

    template <class T>
    static std::vector<T> Fill(int32_t length, const T& value) {
        std::vector<T> out;
        if (length <= 0) return out;
        out.reserve(static_cast<std::size_t>(length));
        out.assign(static_cast<std::size_t>(length), value);
        return out;
    }

    template <class F>
    requires std::is_invocable_v<F>
    static auto Fill(int32_t length, F&& make) -> std::vector<std::decay_t<std::invoke_result_t<F>>> {
        std::vector<std::decay_t<std::invoke_result_t<F>>> out;
        if (length <= 0) return out;
        out.reserve(static_cast<std::size_t>(length));
        for (int32_t i = 0; i < length; ++i) out.push_back(make());
        return out;
    }

    template <class T>
    static T GetSafe(const std::vector<T>* list, int32_t index, const T& fallback) {
        if (list == nullptr) return fallback;
        return GetSafe(*list, index, fallback);
    }
    template <class T>
    static T GetSafe(const std::vector<T>& list, int32_t index, const T& fallback) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return fallback;
        return list[static_cast<std::size_t>(index)];
    }

    template <class T>
    static int32_t GetIndexOf(std::span<const T> source, const T& obj) {
        for (std::size_t i = 0; i < source.size(); ++i)
            if (source[i] == obj) return static_cast<int32_t>(i);
        return -1;
    }
    template <class T, class Pred>
    requires std::is_invocable_r_v<bool, Pred, const T&>
    static int32_t GetIndexOf(std::span<const T> source, Pred&& predict) {
        for (std::size_t i = 0; i < source.size(); ++i)
            if (predict(source[i])) return static_cast<int32_t>(i);
        return -1;
    }

    template <class T>
    static bool Contains(std::span<const T> source, const T& obj) {
        return GetIndexOf(source, obj) >= 0;
    }

private:
    template <class T>
    static int32_t CountDistinct(std::span<const T> source) {
        int32_t distinct = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
            bool seen = false;
            for (std::size_t k = 0; k < i && !seen; ++k) seen = source[k] == source[i];
            if (!seen) ++distinct;
        }
        return distinct;
    }

    // Slot by slot: draw below the length, draw again while the value was chosen already.
    template <class T>
    static std::vector<T> PickDistinct(std::span<const T> source, platform::SystemRandom& rand,
                                       int32_t amount) {
        if (amount <= 0) return {};
        const int32_t slots = std::min(amount, CountDistinct(source));
        const auto length = static_cast<int32_t>(source.size());
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(slots));
        while (static_cast<int32_t>(out.size()) < slots) {
            const T& candidate = source[static_cast<std::size_t>(DrawBelow(rand, length))];
            if (std::find(out.begin(), out.end(), candidate) == out.end()) out.push_back(candidate);
        }
        return out;
    }
};

}  // namespace Quendar::Core

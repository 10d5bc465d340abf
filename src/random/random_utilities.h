#pragma once

#include <cstdint>
#include <span>

#include "core/utilities/index_error.h"
#include "platform/random/shared_random.h"

namespace Quendar::RandomGenerators {

// Uniform picks from the engine's shared random source.
struct RandomUtilities {
    // Fails with the index error for an empty list.
    template <class T>
    static T GetRandomElement(std::span<const T> list) {
        const int32_t k = platform::SharedRandom::Range(int32_t{0}, static_cast<int32_t>(list.size()));
        Core::CheckIndex(k, list.size());
        return list[static_cast<std::size_t>(k)];
    }
    template <class T>
    static T GetRandomElement(const std::vector<T>& list) {
        return GetRandomElement(std::span<const T>(list));
    }

    // The default without a draw for an empty list.
    template <class T>
    static T GetRandomElementOrDefault(const std::vector<T>& list, T defaultValue) {
        if (list.empty()) return defaultValue;
        return GetRandomElement(list);
    }
};

}  // namespace Quendar::RandomGenerators

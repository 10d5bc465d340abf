/*
 * Adds an amount to a map's counter in place, or inserts the key with that amount when it is
 * absent.
 */
#pragma once

#include <cstdint>

namespace Quendar::Core {

// Counter increase.
struct DictionaryUtility {
    template <class Map, class Key>
    static void Increase(Map& dictionary, const Key& key, int32_t value) {
        auto it = dictionary.find(key);
        if (it != dictionary.end())
            it->second += value;
        else
            dictionary.emplace(key, value);
    }
};

}  // namespace Quendar::Core

/*
 * Removes a vector element by moving the last one into its slot, so order is not kept.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/utilities/index_error.h"

namespace Quendar::Core {

// Constant-time unordered removal.
struct ListExtensions {
    template <class T>
    static void RemoveUnorderedAt(std::vector<T>& list, int32_t index) {
        CheckIndex(index, list.size());
        const auto i = static_cast<std::size_t>(index);
        // Skipped for the last element, which would otherwise be move-assigned to itself.
        if (i + 1 != list.size()) list[i] = std::move(list.back());
        list.pop_back();
    }
};

}  // namespace Quendar::Core

/*
 * Builds localisation keys from a prefix, the id and, for descriptions, a suffix, without checking
 * that the key exists. Item ids go through Id::ToString, so Id(1001, 2) gives item_1001~2; perk
 * ids are plain integers.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/values/id.h"

namespace Game::GameSystem::Localizations {

// The localisation keys of item and perk names and descriptions.
struct LocalizationUtils {
    struct Items {
        static std::string GetName(const Id& id) { return "item_" + id.ToString(); }
        static std::string GetDescription(const Id& id) { return "item_" + id.ToString() + "_description"; }
    };
    struct Perks {
        static std::string GetName(int32_t id) { return "perk_" + std::to_string(id); }
        static std::string GetDescription(int32_t id) {
            return "perk_" + std::to_string(id) + "_description";
        }
    };
};

}  // namespace Game::GameSystem::Localizations

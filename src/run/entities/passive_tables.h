#pragma once

#include <cstdint>
#include <memory>

#include "config/tables/battle/passive_config.h"
#include "config/types/passive_type.h"

namespace Game {

// Which configuration table serves which passive type, in one place.
struct PassiveTables {
    // The table of `type` in the current set, or null. A type outside the enum raises an
    // argument error naming "passiveType".
    static std::shared_ptr<const Config::PassiveConfig> TableOf(PassiveType type);
    // The record, holding its table alive across a reload; null when the table or the record
    // is missing (no log).
    static std::shared_ptr<const Config::PassiveRecord> Find(PassiveType type, int32_t id);
};

}  // namespace Game

#pragma once

#include <cstdint>

#include "core/json/flag_converter.h"
#include "platform/enums/enum.h"
#include "platform/json/fields.h"

namespace Game {

// The alchemist's part of the run: the rules its recipes may relax.
struct AlchemistData {
    enum class Features : int32_t { None = 0, GoldMaterialSubstitution = 1 };

    Features features = Features::None;

    friend bool operator==(const AlchemistData&, const AlchemistData&) = default;
};
ENUM_FLAGS(AlchemistData::Features, None, GoldMaterialSubstitution)

struct FeaturesExtensions {
    static constexpr bool HasFlagFast(AlchemistData::Features value, AlchemistData::Features flag) {
        return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
    }
};

// The features as the names of the flags set, [] when none.
RECORD_FIELDS(AlchemistData, FIELD_WITH(features, Quendar::Core::FlagConverter))

}  // namespace Game

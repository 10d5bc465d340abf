#pragma once

#include <cstdint>

#include "platform/json/fields.h"

namespace Game {

// The merchant's part of the run.
struct MerchantData {
    // Extra rerolls for the rest of the run, given by equipment.
    int32_t extraReroll = 0;

    friend bool operator==(const MerchantData&, const MerchantData&) = default;
};
RECORD_FIELDS(MerchantData, FIELD(extraReroll))

}  // namespace Game

#pragma once

#include <cstdint>
#include <string>

#include "platform/json/fields.h"

namespace Game {

// The blacksmith's part of the run: kept across every visit of the run.
struct BlacksmithData {
    // Paid attempts so far, raised before each attempt's chance is drawn.
    int32_t upgradeCount = 0;
    // The next attempt succeeds whatever the draw; a passive sets it, a success clears it.
    bool isGuaranteedSuccess = false;

    std::string ToString() const {
        return "upgradeCount: " + std::to_string(upgradeCount) +
               ", isGuaranteedSuccess: " + (isGuaranteedSuccess ? "True" : "False");
    }
    friend bool operator==(const BlacksmithData&, const BlacksmithData&) = default;
};
RECORD_FIELDS(BlacksmithData, FIELD(upgradeCount), FIELD(isGuaranteedSuccess))

}  // namespace Game

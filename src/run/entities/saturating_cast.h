#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Game {

// A game value (strength, stacks, a debt allowance) as an int: values beyond the int range stop
// at its ends and NaN counts as 0, where a plain cast would be undefined.
inline int32_t SaturatingToInt32(double value) noexcept {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace Game

#pragma once

#include <cmath>
#include <limits>

namespace Quendar::Core {

// The one float comparison the cached stats and attributes use to decide whether their base value
// moved: equal within a millionth of the larger magnitude, or within eight of the smallest
// positive float near zero.
inline bool Approximately(float a, float b) {
    const float tolerance = std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)),
                                      std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

}  // namespace Quendar::Core

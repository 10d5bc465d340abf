#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/random/random_stream.h"
#include "random/cyclic/rate.h"

namespace Quendar::RandomGenerators::Cyclic {

// Turns a rate per cycle into a whole amount for a number of cycles, with a random spread.
struct CyclicRandomizer {
    // Always exactly two steps of the stream, whatever the result.
    // Amounts beyond the int32 range (a huge rate or cycle count) stay at its ends.
    static int32_t GetAmount(int32_t cycles, platform::RandomStream& random, Rate rate) {
        const float product = rate.value * static_cast<float>(cycles);
        const float x = product - rate.delta;
        const int32_t base = ToInt(std::floor(static_cast<double>(x)));
        const float spread = rate.delta > static_cast<float>(base) ? rate.delta : static_cast<float>(base);
        const float a = random.NextFloat();
        const float b = random.NextFloat();
        const int32_t roundUp = a < x - static_cast<float>(base) ? 1 : 0;
        const float jitter = (spread + spread) * b - spread;
        // Ties to even: the default rounding mode.
        const int32_t j = ToInt(std::nearbyint(static_cast<double>(jitter)));
        return ToInt(static_cast<double>(base) + roundUp + j);
    }

private:
    // A whole number held inside the int32 range; a NaN counts as 0.
    static int32_t ToInt(double whole) {
        if (std::isnan(whole)) return 0;
        return static_cast<int32_t>(std::clamp<double>(whole, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    }
};

}  // namespace Quendar::RandomGenerators::Cyclic

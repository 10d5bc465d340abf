#pragma once

#include <cmath>
#include <cstdint>

#include "platform/random/random_stream.h"
#include "random/cyclic/rate.h"

namespace Quendar::RandomGenerators::Cyclic {

// Turns a rate per cycle into a whole amount for a number of cycles, with a random spread.
struct CyclicRandomizer {
    // Always exactly two steps of the stream, whatever the result.
    static int32_t GetAmount(int32_t cycles, platform::RandomStream& random, Rate rate) {
        const float product = rate.value * static_cast<float>(cycles);
        const float x = product - rate.delta;
        const auto base = static_cast<int32_t>(std::floor(x));
        const float spread = rate.delta > static_cast<float>(base) ? rate.delta : static_cast<float>(base);
        const float a = random.NextFloat();
        const float b = random.NextFloat();
        const int32_t roundUp = a < x - static_cast<float>(base) ? 1 : 0;
        const float jitter = (spread + spread) * b - spread;
        // Ties to even: the default rounding mode.
        const auto j = static_cast<int32_t>(std::nearbyint(static_cast<double>(jitter)));
        return base + roundUp + j;
    }
};

}  // namespace Quendar::RandomGenerators::Cyclic

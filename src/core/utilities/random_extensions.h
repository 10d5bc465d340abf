#pragma once

#include "platform/random/system_random.h"

namespace Quendar::Core {

// A ranged float draw from a random object: (max - min) * (float)NextDouble() + min.
struct RandomExtensions {
    static float NextFloat(platform::SystemRandom& random, float min, float max) {
        return (max - min) * static_cast<float>(random.NextDouble()) + min;
    }
};

}  // namespace Quendar::Core

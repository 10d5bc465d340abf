#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/vector.h"

namespace platform {

// A source of the engine's shared random draws. Tests inject one to script the values.
class ISharedRandomSource {
public:
    virtual ~ISharedRandomSource() = default;
    // A value in [min, max], both bounds included.
    virtual float Range(float min, float max) = 0;
    // A value in [min, max), the upper bound excluded (min when max <= min).
    virtual int32_t Range(int32_t min, int32_t max) = 0;
};

// The engine's process-wide random source: seeded from the clock at start, seedable, and
// replaceable for tests. It is never part of a saved run, so nothing drawn here replays.
class SharedRandom {
public:
    static float Range(float min, float max) { return Source().Range(min, max); }
    static int32_t Range(int32_t min, int32_t max) { return Source().Range(min, max); }
    // A value in [0, 1], both ends included.
    static float Value() { return Source().Range(0.0f, 1.0f); }
    // A point of the unit disc, uniform over its area: two draws, the angle, then the radius
    // (the root of a uniform value, so the centre is not favoured).
    static Vector2 InsideUnitCircle();

    // Puts the default generator back in place and seeds it.
    static void InitState(uint32_t seed);
    // Replaces the source (tests); a null source puts a freshly seeded default back.
    static void Inject(std::unique_ptr<ISharedRandomSource> source);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        Inject(nullptr);
    }
#endif

    static ISharedRandomSource& Source();
};

}  // namespace platform

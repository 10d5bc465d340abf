#pragma once

#include <cstddef>
#include <functional>

namespace Quendar::RandomGenerators::Cyclic {

// An amount per cycle and its spread.
struct Rate {
    float value = 0;
    float delta = 0;

    Rate() = default;
    Rate(float v, float d) : value(v), delta(d) {}

    // Float equality where a NaN equals a NaN and 0 equals -0.
    friend bool operator==(const Rate& a, const Rate& b) {
        return Same(a.value, b.value) && Same(a.delta, b.delta);
    }

    std::size_t Hash() const {
        const std::size_t h = HashOf(value);
        return h * 31 + HashOf(delta);
    }

private:
    static bool Same(float a, float b) { return a == b || (a != a && b != b); }
    static std::size_t HashOf(float f) {
        if (f == 0) f = 0;               // -0 hashes as 0
        if (f != f) return 0x7FC00000u;  // one hash for every NaN
        return std::hash<float>{}(f);
    }
};

}  // namespace Quendar::RandomGenerators::Cyclic

template <>
struct std::hash<Quendar::RandomGenerators::Cyclic::Rate> {
    std::size_t operator()(const Quendar::RandomGenerators::Cyclic::Rate& r) const noexcept {
        return r.Hash();
    }
};

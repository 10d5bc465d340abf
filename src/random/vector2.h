#pragma once

namespace Quendar::RandomGenerators {

// A 2D point of single-precision coordinates.
struct Vector2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace Quendar::RandomGenerators

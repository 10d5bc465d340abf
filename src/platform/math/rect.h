/*
 * A rectangle stored as corner and size, with the maximum edges computed on demand. The tests
 * treat it as half-open, so rectangles that share an edge do not overlap.
 */
#pragma once

#include <algorithm>

#include "platform/math/vector.h"

namespace platform {

// An axis-aligned rectangle: (x, y) is its minimum corner (Y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Takes edges, not a size: MinMax(1, 2, 4, 6) has width 3 and height 4. Edges in the wrong
    // order give a negative size.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;

    // Minimum edges inside, maximum edges outside.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    // Strict comparisons: (0, 0, 2, 2) and (2, 0, 2, 2) only touch, since 2 > 2 fails.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Keeps the size from going negative when the two are apart: x spans 0..2 and 5..7 give x0
        // = 5, x1 = 2, so the result starts at 5 with width 0.
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
};

}  // namespace platform

#pragma once

#include <cmath>

#include "platform/math/vector.h"

namespace Quendar::Core::Utils {

// A rectangle by centre and half-extents; its edges are inside.
struct Bound2D {
    platform::Vector3 Center;
    platform::Vector2 Size;  // half-extents

    // A square of side `size`.
    Bound2D(platform::Vector3 center, float size) : Center(center), Size{size / 2, size / 2} {}
    // `size` is taken as the half-extents themselves.
    Bound2D(platform::Vector3 center, platform::Vector2 size) : Center(center), Size(size) {}

    bool Contains(platform::Vector3 point) const {
        return std::fabs(Center.x - point.x) <= Size.x && std::fabs(Center.y - point.y) <= Size.y;
    }
};

// An axis-aligned box by centre and size, as the physics and renderers report bounds.
struct Bounds {
    platform::Vector3 center;
    platform::Vector3 size;

    bool Contains(platform::Vector3 p) const {
        const platform::Vector3 e{size.x / 2, size.y / 2, size.z / 2};
        return p.x >= center.x - e.x && p.x <= center.x + e.x && p.y >= center.y - e.y &&
               p.y <= center.y + e.y && p.z >= center.z - e.z && p.z <= center.z + e.z;
    }
};

class Physic2DUtility {
public:
    Physic2DUtility() = delete;

    // The box holds the point once the point is moved onto the box's own depth.
    static bool Contains2D(const Bounds& bounds, platform::Vector3 point) {
        point.z = bounds.center.z;
        return bounds.Contains(point);
    }
};

}  // namespace Quendar::Core::Utils

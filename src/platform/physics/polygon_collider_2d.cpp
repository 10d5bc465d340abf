/*
 * Checks that each path is a convex polygon and hands the stored paths out as collider shapes.
 * SetPath wraps its points as a single path for SetPaths, which edits the settings through Change.
 * Shapes reads those settings without checking them again.
 */
#include "platform/physics/polygon_collider_2d.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/physics/argument_checks.h"

namespace platform {

void PolygonCollider2D::CheckPath(const std::vector<Vector2>& p, std::string_view object,
                                  std::string_view field) {
    using physics_checks::Fail;
    if (p.size() < 3 || p.size() > 8)
        Fail(object, field, "must have 3 to 8 points, not " + std::to_string(p.size()));
    // Runs before the geometry because a NaN coordinate makes the failure tests below compare
    // false, which would let the path through.
    for (size_t i = 0; i < p.size(); ++i) physics_checks::Finite(p[i], object, field);
    // Convex and simple: every turn the same way, and the turns add up to one full circle.
    float sign = 0, turning = 0;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - b.x, fy = c.y - b.y;
        // This is a squared length, so neighbours less than 0.0001 apart count as one point.
        if (ex * ex + ey * ey < 1e-8f) Fail(object, field, "has two points at one place");
        float cross = ex * fy - ey * fx;
        float dot = ex * fx + ey * fy;
        if (std::fabs(cross) < 1e-8f) Fail(object, field, "has three points on a line");
        // The first turn sets the winding, so clockwise and counter-clockwise paths both pass.
        if (sign == 0) sign = cross > 0 ? 1.0f : -1.0f;
        if (cross * sign < 0) Fail(object, field, "is not convex");
        turning += std::atan2(cross, dot);
    }
    // A pentagram turns the same way at every corner but totals 4 pi, so only this sum rejects it;
    // a square gives four turns of pi/2, which is 2 pi.
    if (std::fabs(std::fabs(turning) - 2 * std::numbers::pi_v<float>) > 0.01f)
        Fail(object, field, "is not convex");
}

void PolygonCollider2D::CheckShape(const Settings& s) {
    if (s.paths.empty()) physics_checks::Fail(kTypeName, "paths", "must hold a path");
    for (size_t i = 0; i < s.paths.size(); ++i)
        CheckPath(s.paths[i], kTypeName, "paths[" + std::to_string(i) + "]");
}

void PolygonCollider2D::SetPath(std::vector<Vector2> points) {
    SetPaths({std::move(points)});
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
    Change([&](Settings& s) { s.paths = std::move(paths); });
}

std::vector<ColliderShape> PolygonCollider2D::Shapes() const {
    std::vector<ColliderShape> shapes;
    const Vector2 o = settings_.collider.offset;
    for (const auto& path : settings_.paths) {
        ColliderShape shape;
        // The offset goes into the copies, leaving the stored paths as they were set.
        for (Vector2 v : path) shape.points.push_back({v.x + o.x, v.y + o.y});
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace platform

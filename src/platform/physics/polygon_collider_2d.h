#pragma once

#include <vector>

#include "platform/physics/collider_2d_of.h"

namespace platform {

struct PolygonCollider2DSettings {
    Collider2DSettings collider;
    // Convex paths of 3..8 points each, one fixture per path; the first is the collider's outline.
    std::vector<std::vector<Vector2>> paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

class PolygonCollider2D : public Collider2DOf<PolygonCollider2D, PolygonCollider2DSettings> {
public:
    static constexpr const char* kTypeName = "PolygonCollider2D";
    using Collider2DOf::Collider2DOf;

    // The collider's single outline.
    void SetPath(std::vector<Vector2> points);
    void SetPaths(std::vector<std::vector<Vector2>> paths);

    std::vector<ColliderShape> Shapes() const override;

    // Throws an argument error naming `object` and `field` unless `points` is a convex path of
    // 3..8 distinct points.
    static void CheckPath(const std::vector<Vector2>& points, std::string_view object,
                          std::string_view field);

private:
    friend Collider2DOf;
    static void CheckShape(const Settings& settings);
};

}  // namespace platform

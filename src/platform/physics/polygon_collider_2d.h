#pragma once

#include <vector>

#include "platform/physics/collider_2d.h"

namespace platform {

struct PolygonCollider2DSettings {
    Collider2DSettings collider;
    // Convex paths of 3..8 points each, one fixture per path; the first is the collider's outline.
    std::vector<std::vector<Vector2>> paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

class PolygonCollider2D : public Collider2D {
public:
    using Settings = PolygonCollider2DSettings;

    PolygonCollider2D() = default;
    explicit PolygonCollider2D(const Settings& settings);

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings);
    // The collider's single outline.
    void SetPath(std::vector<Vector2> points);
    void SetPaths(std::vector<std::vector<Vector2>> paths);

    std::vector<ColliderShape> Shapes() const override;
    const char* TypeName() const override { return "PolygonCollider2D"; }
    std::shared_ptr<Component> Clone() const override;

    // Throws an argument error naming `object` and `field` unless `points` is a convex path of
    // 3..8 distinct points.
    static void CheckPath(const std::vector<Vector2>& points, std::string_view object,
                          std::string_view field);

protected:
    const Collider2DSettings& Common() const override { return settings_.collider; }
    Collider2DSettings& MutableCommon() override { return settings_.collider; }

private:
    static void Check(const Settings& settings);
    Settings settings_;
};

}  // namespace platform

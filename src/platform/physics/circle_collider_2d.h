#pragma once

#include "platform/physics/collider_2d.h"

namespace platform {

struct CircleCollider2DSettings {
    Collider2DSettings collider;
    float radius = 0.5f;  // scaled by the larger of the node's |scale.x| and |scale.y|
};

class CircleCollider2D : public Collider2D {
public:
    using Settings = CircleCollider2DSettings;

    CircleCollider2D() = default;
    explicit CircleCollider2D(const Settings& settings);

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings);
    float radius() const noexcept { return settings_.radius; }
    void SetRadius(float radius);

    std::vector<ColliderShape> Shapes() const override;
    const char* TypeName() const override { return "CircleCollider2D"; }
    std::shared_ptr<Component> Clone() const override;

protected:
    const Collider2DSettings& Common() const override { return settings_.collider; }
    Collider2DSettings& MutableCommon() override { return settings_.collider; }

private:
    static void Check(const Settings& settings);
    Settings settings_;
};

}  // namespace platform

/*
 * Adds a radius to the common collider settings; Collider2DOf supplies storage, whole-settings
 * checks and cloning, and calls back into this type for its name and shape check.
 */
#pragma once

#include "platform/physics/collider_2d_of.h"

namespace platform {

struct CircleCollider2DSettings {
    Collider2DSettings collider;
    float radius = 0.5f;  // scaled by the larger of the node's |scale.x| and |scale.y|
};

class CircleCollider2D : public Collider2DOf<CircleCollider2D, CircleCollider2DSettings> {
public:
    static constexpr const char* kTypeName = "CircleCollider2D";
    using Collider2DOf::Collider2DOf;

    float radius() const noexcept { return settings_.radius; }
    void SetRadius(float radius);

    std::vector<ColliderShape> Shapes() const override;

private:
    // Collider2DOf calls the private CheckShape from its own Check.
    friend Collider2DOf;
    static void CheckShape(const Settings& settings);
};

}  // namespace platform

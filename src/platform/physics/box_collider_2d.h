/*
 * Describes a box collider by full width and height around an offset, leaving the shared collider
 * work to its base template.
 */
#pragma once

#include "platform/physics/collider_2d_of.h"

namespace platform {

struct BoxCollider2DSettings {
    Collider2DSettings collider;
    Vector2 size{1, 1};
};

class BoxCollider2D : public Collider2DOf<BoxCollider2D, BoxCollider2DSettings> {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    using Collider2DOf::Collider2DOf;

    Vector2 size() const noexcept { return settings_.size; }
    void SetSize(Vector2 size);

    std::vector<ColliderShape> Shapes() const override;

private:
    // Lets the base template reach the private CheckShape.
    friend Collider2DOf;
    static void CheckShape(const Settings& settings);
};

}  // namespace platform

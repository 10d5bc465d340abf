/*
 * Checks a box's size and turns its offset and size into one four-point polygon.
 */
#include "platform/physics/box_collider_2d.h"

#include "platform/physics/argument_checks.h"

namespace platform {

void BoxCollider2D::CheckShape(const Settings& s) {
    physics_checks::NonNegative(s.size.x, kTypeName, "size.x");
    physics_checks::NonNegative(s.size.y, kTypeName, "size.y");
}

void BoxCollider2D::SetSize(Vector2 size) {
    Change([&](Settings& s) { s.size = size; });
}

std::vector<ColliderShape> BoxCollider2D::Shapes() const {
    const Vector2 o = settings_.collider.offset;
    const float hx = settings_.size.x / 2, hy = settings_.size.y / 2;
    ColliderShape shape;
    // Counter-clockwise from the lower left: size (2, 1) at offset (3, 0) gives (2, -0.5), (4,
    // -0.5), (4, 0.5), (2, 0.5).
    shape.points = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    return {shape};
}

}  // namespace platform

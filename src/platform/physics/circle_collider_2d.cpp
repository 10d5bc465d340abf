/*
 * Checks a circle's radius and hands the world its single piece, in the node's local space.
 */
#include "platform/physics/circle_collider_2d.h"

#include "platform/physics/argument_checks.h"

namespace platform {

void CircleCollider2D::CheckShape(const Settings& s) {
    physics_checks::NonNegative(s.radius, kTypeName, "radius");
}

// Goes through Change, so a negative radius is refused before the stored settings are touched;
// zero passes.
void CircleCollider2D::SetRadius(float radius) {
    Change([&](Settings& s) { s.radius = radius; });
}

std::vector<ColliderShape> CircleCollider2D::Shapes() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = settings_.collider.offset;
    shape.radius = settings_.radius;
    return {shape};
}

}  // namespace platform

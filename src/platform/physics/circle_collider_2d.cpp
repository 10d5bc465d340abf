#include "platform/physics/circle_collider_2d.h"

#include "platform/physics/argument_checks.h"

namespace platform {

void CircleCollider2D::Check(const Settings& s) {
    CheckCommon(s.collider, "CircleCollider2D");
    physics_checks::NonNegative(s.radius, "CircleCollider2D", "radius");
}

CircleCollider2D::CircleCollider2D(const Settings& settings) {
    Check(settings);
    settings_ = settings;
}

void CircleCollider2D::SetSettings(const Settings& settings) {
    Check(settings);
    settings_ = settings;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    Settings s = settings_;
    s.radius = radius;
    SetSettings(s);
}

std::vector<ColliderShape> CircleCollider2D::Shapes() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = settings_.collider.offset;
    shape.radius = settings_.radius;
    return {shape};
}

std::shared_ptr<Component> CircleCollider2D::Clone() const {
    return std::make_shared<CircleCollider2D>(settings_);
}

}  // namespace platform

#include "platform/physics/box_collider_2d.h"

#include "platform/physics/argument_checks.h"

namespace platform {

void BoxCollider2D::Check(const Settings& s) {
    CheckCommon(s.collider, "BoxCollider2D");
    physics_checks::NonNegative(s.size.x, "BoxCollider2D", "size.x");
    physics_checks::NonNegative(s.size.y, "BoxCollider2D", "size.y");
}

BoxCollider2D::BoxCollider2D(const Settings& settings) {
    Check(settings);
    settings_ = settings;
}

void BoxCollider2D::SetSettings(const Settings& settings) {
    Check(settings);
    settings_ = settings;
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 size) {
    Settings s = settings_;
    s.size = size;
    SetSettings(s);
}

std::vector<ColliderShape> BoxCollider2D::Shapes() const {
    const Vector2 o = settings_.collider.offset;
    const float hx = settings_.size.x / 2, hy = settings_.size.y / 2;
    ColliderShape shape;
    shape.points = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    return {shape};
}

std::shared_ptr<Component> BoxCollider2D::Clone() const {
    return std::make_shared<BoxCollider2D>(settings_);
}

}  // namespace platform

/*
 * Carries collider changes to the physics world the collider is attached to. Each setter stores
 * its value through MutableCommon, then notifies the world if there is one; before OnEnable the
 * value is just stored. Numeric setters check first, so a refused value changes nothing.
 */
#include "platform/physics/collider_2d.h"

#include "platform/physics/argument_checks.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"

namespace platform {

Collider2D::~Collider2D() {
    if (world_) world_->Detach(*this);
}

void Collider2D::CheckCommon(const Collider2DSettings& s, const char* type) {
    using namespace physics_checks;
    Finite(s.offset, type, "offset");
    NonNegative(s.density, type, "density");
    NonNegative(s.friction, type, "friction");
    NonNegative(s.bounciness, type, "bounciness");
}

void Collider2D::SetOffset(Vector2 offset) {
    physics_checks::Finite(offset, TypeName(), "offset");
    MutableCommon().offset = offset;
    // The offset is part of the pieces Shapes returns, so it takes the rebuilding path, unlike
    // density, friction, bounciness and the trigger flag, which report false.
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    physics_checks::NonNegative(density, TypeName(), "density");
    MutableCommon().density = density;
    if (world_) world_->ColliderChanged(*this, false);
}

void Collider2D::SetFriction(float friction) {
    physics_checks::NonNegative(friction, TypeName(), "friction");
    MutableCommon().friction = friction;
    if (world_) world_->ColliderChanged(*this, false);
}

void Collider2D::SetBounciness(float bounciness) {
    physics_checks::NonNegative(bounciness, TypeName(), "bounciness");
    MutableCommon().bounciness = bounciness;
    if (world_) world_->ColliderChanged(*this, false);
}

void Collider2D::SetIsTrigger(bool trigger) {
    MutableCommon().isTrigger = trigger;
    if (world_) world_->ColliderChanged(*this, false);
}

// Tag and layer are read from the node on each call; the collider keeps no copy that could fall
// behind.
const std::string& Collider2D::tag() const {
    return gameObject().tag();
}

int Collider2D::layer() const {
    return gameObject().layer();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!state_) return nullptr;
    // The search starts at the collider's own node. A Rigidbody2D that is out of the world is
    // passed over and the walk goes on upward, so a body on a grandparent can be the answer.
    for (const GameObject* n = &gameObject(); n; n = n->parent())
        if (auto* rb = n->GetComponent<Rigidbody2D>())
            if (rb->IsInWorld()) return rb;
    return nullptr;
}

std::vector<Collider2D*> Collider2D::Overlap(LayerMask mask, bool includeTriggers) {
    if (!world_) return {};
    return world_->OverlapCollider(*this, mask, includeTriggers);
}

void Collider2D::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this, true);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Main().Attach(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Detach(*this);
}

}  // namespace platform

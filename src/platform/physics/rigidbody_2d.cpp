/*
 * Keeps a body's settings and tells the physics world when they change. The single-value setters
 * copy the settings, alter one field and go through SetSettings, so they share its check and its
 * notice to the world. Enabling attaches the body to the main world; disabling or destroying it
 * detaches it if world_ is set.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/physics/argument_checks.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

void Check(const Rigidbody2DSettings& s) {
    using namespace physics_checks;
    Finite(s.gravityScale, "Rigidbody2D", "gravityScale");
    NonNegative(s.linearDamping, "Rigidbody2D", "linearDamping");
    NonNegative(s.angularDamping, "Rigidbody2D", "angularDamping");
}

}  // namespace

Rigidbody2D::Rigidbody2D(const Settings& settings) {
    Check(settings);
    settings_ = settings;
}

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Detach(*this);
}

void Rigidbody2D::SetSettings(const Settings& settings) {
    // Checking comes before the assignment, so a rejected value leaves the old settings in force
    // and the world is not told.
    Check(settings);
    settings_ = settings;
    if (world_) world_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    Settings s = settings_;
    s.bodyType = type;
    SetSettings(s);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    Settings s = settings_;
    s.simulated = simulated;
    SetSettings(s);
}

void Rigidbody2D::SetGravityScale(float scale) {
    Settings s = settings_;
    s.gravityScale = scale;
    SetSettings(s);
}

void Rigidbody2D::SetLinearDamping(float damping) {
    Settings s = settings_;
    s.linearDamping = damping;
    SetSettings(s);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    Settings s = settings_;
    s.angularDamping = damping;
    SetSettings(s);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    Settings s = settings_;
    s.fixedRotation = fixed;
    SetSettings(s);
}

std::shared_ptr<Component> Rigidbody2D::Clone() const {
    // Only the settings are copied; the clone is not attached here and joins a world through its
    // own OnEnable.
    return std::make_shared<Rigidbody2D>(settings_);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Main().Attach(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Detach(*this);
}

}  // namespace platform

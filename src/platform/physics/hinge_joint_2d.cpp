/*
 * Keeps a hinge's settings beside a weak reference to its connected node, and passes changes to
 * the physics world while the joint is attached. Changes of anchor or body go through SetSettings,
 * which refreshes this joint by name; motor and limit changes go through Changed, which does not.
 */
#include "platform/physics/hinge_joint_2d.h"

#include "platform/physics/argument_checks.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace platform {

void HingeJoint2D::Check(const Settings& s) {
    using namespace physics_checks;
    Finite(s.anchor, "HingeJoint2D", "anchor");
    Finite(s.connectedAnchor, "HingeJoint2D", "connectedAnchor");
    Finite(s.limits.min, "HingeJoint2D", "limits.min");
    Finite(s.limits.max, "HingeJoint2D", "limits.max");
    // Equal limits pass. The finite checks come first because a NaN would make this comparison
    // false and slip through.
    if (s.limits.min > s.limits.max) Fail("HingeJoint2D", "limits", "must have min at most max");
    Finite(s.motor.motorSpeed, "HingeJoint2D", "motor.motorSpeed");
    NonNegative(s.motor.maxMotorTorque, "HingeJoint2D", "motor.maxMotorTorque");
}

HingeJoint2D::HingeJoint2D(const Settings& settings) {
    Check(settings);
    Store(settings);
}

// The one place that sets connected_, so the pointer and the weak reference stay a pair. The reset
// matters when the new body is null: the old node must not linger.
void HingeJoint2D::Store(const Settings& settings) {
    settings_ = settings;
    connected_.reset();
    if (settings.connectedBody) connected_ = settings.connectedBody->weak_from_this();
}

GameObject* HingeJoint2D::connectedNode() const {
    auto node = connected_.lock();
    // A destroyed node can still be held by someone's shared pointer, so a successful lock alone
    // is not enough. The returned raw pointer does not keep the node alive.
    return node && node->IsAlive() ? node.get() : nullptr;
}

HingeJoint2D::~HingeJoint2D() {
    if (world_) world_->Detach(*this);
}

void HingeJoint2D::SetSettings(const Settings& settings) {
    Check(settings);
    Store(settings);
    if (world_) world_->RefreshJoints(this);
}

void HingeJoint2D::SetConnectedBody(GameObject* node) {
    Settings s = settings_;
    s.connectedBody = node;
    SetSettings(s);
}

void HingeJoint2D::SetAnchor(Vector2 anchor) {
    Settings s = settings_;
    s.anchor = anchor;
    SetSettings(s);
}

// Motor and limit changes act on the running joint; it keeps its reference angle.
void HingeJoint2D::SetUseMotor(bool use) {
    settings_.useMotor = use;
    Changed();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    Settings s = settings_;
    s.motor = motor;
    Check(s);
    // The copy has the same connectedBody, so connected_ still matches and Store is not needed.
    settings_ = s;
    Changed();
}

void HingeJoint2D::SetUseLimits(bool use) {
    settings_.useLimits = use;
    Changed();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    Settings s = settings_;
    s.limits = limits;
    Check(s);
    settings_ = s;
    Changed();
}

void HingeJoint2D::Changed() {
    if (world_) world_->RefreshJoints(nullptr);
}

std::shared_ptr<Component> HingeJoint2D::Clone() const {
    return std::make_shared<HingeJoint2D>(settings_);
}

void HingeJoint2D::RemapReferences(const CloneMap& map) {
    // The liveness test comes before the stored pointer is mapped, as that pointer can outlast its
    // node.
    if (settings_.connectedBody && connectedNode()) {
        Settings s = settings_;
        s.connectedBody = map.Map(settings_.connectedBody);
        Store(s);
    }
}

void HingeJoint2D::OnEnable() {
    PhysicsWorld::Main().Attach(*this);
}

void HingeJoint2D::OnDisable() {
    if (world_) world_->Detach(*this);
}

}  // namespace platform

#pragma once

#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

struct JointAngleLimits2D {
    float min = 0;  // degrees
    float max = 0;
};

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
};

struct HingeJoint2DSettings {
    // The node whose body the hinge holds on to; none: the world.
    GameObject* connectedBody = nullptr;
    Vector2 anchor{};           // in this node's local space
    Vector2 connectedAnchor{};  // in the connected node's local space
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;
    bool useLimits = false;
    JointAngleLimits2D limits;
    bool useMotor = false;
    JointMotor2D motor;
};

// A pin between this node's body (the arm) and the connected body. The joint angle is the
// connected body's turn relative to the arm since the joint was made; a motor of speed s turns
// the arm at -s relative to the connected body, so it drives the joint angle at +s. Limits bound
// the joint angle.
class HingeJoint2D : public Component {
public:
    using Settings = HingeJoint2DSettings;

    HingeJoint2D() = default;
    explicit HingeJoint2D(const Settings& settings);
    ~HingeJoint2D() override;

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings);
    void SetConnectedBody(GameObject* node);
    void SetAnchor(Vector2 anchor);
    void SetUseMotor(bool use);
    void SetMotor(JointMotor2D motor);
    void SetUseLimits(bool use);
    void SetLimits(JointAngleLimits2D limits);

    // The connected node while it is alive; null for none or once it is destroyed.
    GameObject* connectedNode() const;

    bool IsInWorld() const noexcept { return state_ != nullptr; }
    // Degrees and degrees per second, 0 while the joint is not in the world.
    float jointAngle() const;
    float jointSpeed() const;

    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    static void Check(const Settings& settings);
    void Changed();

    void Store(const Settings& settings);

    Settings settings_;
    std::weak_ptr<GameObject> connected_;  // settings_.connectedBody may outlive its node
    PhysicsWorld* world_ = nullptr;
    void* state_ = nullptr;
};

}  // namespace platform

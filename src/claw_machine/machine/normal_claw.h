#pragma once

#include "claw_machine/machine/grabber_interfaces.h"
#include "platform/scene/component.h"

namespace platform {
class GameObject;
class HingeJoint2D;
}  // namespace platform

namespace Game {

// Two arms on hinge motors: closing drives them toward each other hard enough to hold items,
// opening swings them apart with a weaker torque.
class NormalClaw : public platform::Component, public IClaw {
public:
    static constexpr float kGrabTorque = 750;

    struct Settings {
        platform::HingeJoint2D* hingeLeft = nullptr;
        platform::HingeJoint2D* hingeRight = nullptr;
        float speed = 100;  // degrees per second
        platform::GameObject* clawLeft = nullptr;
        platform::GameObject* clawRight = nullptr;
    };

    NormalClaw() = default;
    explicit NormalClaw(const Settings& settings) : settings_(settings) {}

    const Settings& settings() const noexcept { return settings_; }
    // References a template reader resolves once the tree is built.
    Settings& editableSettings() noexcept { return settings_; }

    platform::Task<> GrabAsync() override;
    platform::Task<> ReleaseAsync() override;
    void Scale(float scale);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Drive(float leftSpeed, float rightSpeed, float torque);

    Settings settings_;
};

}  // namespace Game

/*
 * Opens and closes a two-armed claw by setting the motors of its two hinges. Grabbing and
 * releasing both go through Drive with the signs of the speeds swapped. Their tasks are complete
 * at once, so awaiting one doesn't wait for the arms to arrive.
 */
#include "claw_machine/machine/normal_claw.h"

#include "platform/physics/hinge_joint_2d.h"
#include "platform/scene/game_object.h"

namespace Game {

void NormalClaw::Drive(float leftSpeed, float rightSpeed, float torque) {
    if (platform::IsAlive(settings_.hingeLeft)) {
        settings_.hingeLeft->SetUseMotor(true);
        settings_.hingeLeft->SetMotor({leftSpeed, torque});
    }
    if (platform::IsAlive(settings_.hingeRight)) {
        settings_.hingeRight->SetUseMotor(true);
        settings_.hingeRight->SetMotor({rightSpeed, torque});
    }
}

platform::Task<> NormalClaw::GrabAsync() {
    Drive(-settings_.speed, settings_.speed, kGrabTorque);
    return platform::CompletedTask();
}

platform::Task<> NormalClaw::ReleaseAsync() {
    // At the default speed of 100 the motors get 100 and -100, and the torque is also 100.
    Drive(settings_.speed, -settings_.speed, settings_.speed);
    return platform::CompletedTask();
}

void NormalClaw::Scale(float scale) {
    for (platform::GameObject* arm : {settings_.clawLeft, settings_.clawRight})
        if (platform::IsAlive(arm)) arm->transform().SetLocalScale({scale, scale, 1});
}

std::shared_ptr<platform::Component> NormalClaw::Clone() const {
    return std::make_shared<NormalClaw>(settings_);
}

// Clone copies the source's pointers, so a clone needs this to move its own arms.
void NormalClaw::RemapReferences(const platform::CloneMap& map) {
    settings_.hingeLeft = map.MapComponent(settings_.hingeLeft);
    settings_.hingeRight = map.MapComponent(settings_.hingeRight);
    settings_.clawLeft = map.Map(settings_.clawLeft);
    settings_.clawRight = map.Map(settings_.clawRight);
}

}  // namespace Game

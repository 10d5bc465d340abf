#pragma once

#include <string>

#include "claw_machine/machine/grabber_interfaces.h"
#include "platform/event.h"
#include "platform/physics/collision_2d.h"
#include "platform/scene/component.h"

namespace Game {

// A part of a claw that says when it touches the ground: a collision beginning with a collider
// tagged `groundTag` raises OnHitGround.
class GrabberPart : public platform::Component,
                    public IHitGroundChecker,
                    public platform::PhysicsMessageHandler2D {
public:
    GrabberPart() = default;
    explicit GrabberPart(std::string groundTag) : groundTag_(std::move(groundTag)) {}

    const std::string& groundTag() const noexcept { return groundTag_; }
    platform::Event<>& OnHitGround() override { return onHitGround_; }
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    std::shared_ptr<platform::Component> Clone() const override {
        return std::make_shared<GrabberPart>(groundTag_);
    }

private:
    std::string groundTag_;
    platform::Event<> onHitGround_;
};

}  // namespace Game

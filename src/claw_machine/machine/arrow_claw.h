#pragma once

#include "claw_machine/machine/grabber_interfaces.h"
#include "platform/event.h"
#include "platform/physics/collision_2d.h"
#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace Game {

// Two arms that close by turning: a grab turns the left arm by +angle and the right by -angle over
// one second, added to where they are; a release turns them back the other way. The turns are
// killed with the claw. Touching a collider tagged "Ground" raises OnHitGround.
class ArrowClaw : public platform::Component, public IClaw, public platform::PhysicsMessageHandler2D {
public:
    static constexpr float kTurnSeconds = 1;
    static constexpr const char* kGroundTag = "Ground";

    struct Settings {
        platform::GameObject* left = nullptr;
        platform::GameObject* right = nullptr;
        float angle = 30;  // degrees per grab or release
    };

    ArrowClaw() = default;
    explicit ArrowClaw(const Settings& settings) : settings_(settings) {}

    const Settings& settings() const noexcept { return settings_; }
    // References a template reader resolves once the tree is built.
    Settings& editableSettings() noexcept { return settings_; }
    platform::Event<>& OnHitGround() noexcept { return onHitGround_; }

    platform::Task<> GrabAsync() override;
    platform::Task<> ReleaseAsync() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> TurnAsync(float leftBy, float rightBy);

    Settings settings_;
    platform::Event<> onHitGround_;
};

}  // namespace Game

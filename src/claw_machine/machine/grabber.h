#pragma once

#include <memory>

#include "claw_machine/machine/claw_sfx.h"
#include "claw_machine/machine/grabber_interfaces.h"
#include "platform/scene/component.h"

namespace platform {
class Rigidbody2D;
}

namespace Game {

class NormalClaw;

// The claw on the crane: a carriage (`dock`) that moves sideways, a head (`anchor`) that moves
// sideways and up and down, and the arms. Both bodies are kinematic, so a set velocity is kept
// exactly and every position the crane waits for is reached.
class Grabber : public platform::Component, public IGrabber {
public:
    struct Settings {
        platform::Rigidbody2D* dock = nullptr;
        platform::Rigidbody2D* anchor = nullptr;
        NormalClaw* normalClaw = nullptr;
    };

    Grabber() = default;
    explicit Grabber(const Settings& settings) : settings_(settings) {}

    const Settings& settings() const noexcept { return settings_; }
    // References a template reader resolves once the tree is built.
    Settings& editableSettings() noexcept { return settings_; }

    platform::GameObject& GrabberObject() const override { return gameObject(); }
    platform::Vector2 Position() const override;
    void MoveUp(float speed) override;
    void MoveDown(float speed) override;
    void MoveHorizontal(float speed) override;
    void Stop() override;
    void Scale(float scale) override;
    platform::Task<> GrabAsync() override;
    platform::Task<> ReleaseAsync() override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void HandleSound(float speed, SfxKey key);

    Settings settings_;
    std::shared_ptr<IClawSound> audioMove_;
};

}  // namespace Game

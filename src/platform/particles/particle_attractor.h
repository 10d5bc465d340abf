#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace platform {

class ParticleSystem;

// Pulls the live particles of the systems registered with it toward its node, each step by the
// fraction strength × delta of the distance left (so a strong pull arrives in a few frames).
// Only while it is active and enabled.
class ParticleAttractor : public Component {
public:
    struct Settings {
        float strength = 5;
    };
    const Settings& settings() const noexcept { return settings_; }
    float strength() const noexcept { return settings_.strength; }
    void SetStrength(float s) noexcept { settings_.strength = s < 0 ? 0 : s; }

    // Registering twice keeps one registration; a null system is ignored.
    void Register(ParticleSystem* system);
    void Unregister(ParticleSystem* system);
    void UnregisterAll();
    const std::vector<ParticleSystem*>& systems() const noexcept { return systems_; }

    std::shared_ptr<Component> Clone() const override;

protected:
    void OnDestroy() override { UnregisterAll(); }

private:
    Settings settings_;
    std::vector<ParticleSystem*> systems_;
};

}  // namespace platform

#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/scene/component.h"

namespace platform {

class ParticleSystem;

// Pulls the live particles of the systems registered with it toward its node, each step by the
// fraction strength × delta of the distance left (so a strong pull arrives in a few frames).
// Only while it is active and enabled. With a destination radius, a particle that comes that
// close (in its system's units) is taken away and reported as attracted.
class ParticleAttractor : public Component {
public:
    struct Settings {
        float strength = 5;
        float destinationRadius = 0;  // 0: particles are pulled but never taken
    };
    const Settings& settings() const noexcept { return settings_; }
    float strength() const noexcept { return settings_.strength; }
    void SetStrength(float s) noexcept { settings_.strength = s < 0 ? 0 : s; }
    void SetDestinationRadius(float r) noexcept { settings_.destinationRadius = r < 0 ? 0 : r; }
    // A system and how many of its particles arrived in one step.
    Event<ParticleSystem&, int>& attracted() noexcept { return attracted_; }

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
    Event<ParticleSystem&, int> attracted_;
};

}  // namespace platform

/*
 * Pairs flying trails with particle attractors from a reusable set. Setting a trail moves its
 * particle system to the start position, borrows an attractor, registers the system with it and
 * activates it at the target. Removing the trail undoes the registration and deactivates the
 * attractor, and that flag alone makes it free again. The list holds the attractors made so far,
 * while the map tells which trail holds which one.
 */
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/singletons/mono_singleton.h"
#include "platform/particles/particle_attractor.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/game_object.h"
#include "widgets/base/i_trail_processor.h"

namespace Game::Widgets {

// Lends each playing trail an attractor that pulls its particles to the trail's target. Attractors
// are made on first need and never destroyed; an inactive one is free.
class ParticleAttractorController : public Quendar::Core::MonoSingleton<ParticleAttractorController> {
public:
    struct Settings {
        platform::ParticleAttractor* attractorTemplate = nullptr;
    };
    Settings settings;

    void SetTrailProcessor(ITrailProcessor* trail) {
        if (!trail) return;
        platform::ParticleSystem* system = trail->BaseParticleSystem();
        if (system) system->transform().SetPosition(trail->WorldStartPosition());
        platform::ParticleAttractor* attractor = GetAttractor(trail);
        // Without a free attractor or a template the trail stays unpulled, though its system has
        // already been moved to the start.
        if (!attractor) return;
        attractor->Register(system);
        attractor->gameObject().SetActive(true);
        attractor->transform().SetPosition(trail->WorldTargetPosition());
    }

    void RemoveTrailProcessor(ITrailProcessor* trail) {
        if (!trail) return;
        auto it = _attractors.find(trail);
        if (it == _attractors.end()) return;
        // The trail is asked for its system here, so it must still be alive when it is removed.
        it->second->Unregister(trail->BaseParticleSystem());
        it->second->gameObject().SetActive(false);
        _attractors.erase(it);
    }

    // The first free attractor in the order made, else a new one under the controller.
    platform::ParticleAttractor* GetAttractor(ITrailProcessor* trail) {
        platform::ParticleAttractor* lent = nullptr;
        // If three trails hold attractors 0, 1 and 2 and the second trail is removed, the next one
        // gets 1 and nothing is instantiated.
        for (auto* attractor : _listAttractors)
            if (!attractor->gameObject().activeSelf()) {
                lent = attractor;
                break;
            }
        if (!lent) {
            if (!settings.attractorTemplate) return nullptr;
            platform::GameObject* made =
                platform::GameObject::Instantiate(&settings.attractorTemplate->gameObject(), &gameObject());
            lent = made->GetComponent<platform::ParticleAttractor>();
            _listAttractors.push_back(lent);
        }
        // A reused attractor is still inactive here and would be lent again; SetTrailProcessor
        // activates it right after.
        _attractors[trail] = lent;
        return lent;
    }

    const std::vector<platform::ParticleAttractor*>& attractors() const noexcept { return _listAttractors; }
    platform::ParticleAttractor* AttractorOf(ITrailProcessor* trail) const {
        auto it = _attractors.find(trail);
        return it == _attractors.end() ? nullptr : it->second;
    }

private:
    std::vector<platform::ParticleAttractor*> _listAttractors;
    std::unordered_map<ITrailProcessor*, platform::ParticleAttractor*> _attractors;
};

}  // namespace Game::Widgets

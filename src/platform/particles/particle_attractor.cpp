/*
 * Keeps the link between attractors and particle systems, which is held as raw pointers on both
 * sides. Register and Unregister change both lists together, and the destruction of either end
 * unregisters it, so neither list keeps a dead pointer.
 */
#include "platform/particles/particle_attractor.h"

#include <algorithm>

#include "platform/particles/particle_system.h"

namespace platform {

void ParticleAttractor::Register(ParticleSystem* system) {
    if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    system->attractors_.push_back(this);
}

void ParticleAttractor::Unregister(ParticleSystem* system) {
    if (!system || std::find(systems_.begin(), systems_.end(), system) == systems_.end()) return;
    std::erase(systems_, system);
    std::erase(system->attractors_, this);
}

void ParticleAttractor::UnregisterAll() {
    // Walks a copy because Unregister erases from systems_.
    for (auto* s : std::vector<ParticleSystem*>(systems_)) Unregister(s);
}

std::shared_ptr<Component> ParticleAttractor::Clone() const {
    auto copy = std::make_shared<ParticleAttractor>();
    copy->settings_ = settings_;
    return copy;
}

}  // namespace platform

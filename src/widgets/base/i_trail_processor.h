#pragma once

#include "platform/math/vector.h"

namespace platform {
class ParticleSystem;
}

namespace Game::Widgets {

// What the attractor controller needs of a flying trail.
class ITrailProcessor {
public:
    virtual ~ITrailProcessor() = default;
    virtual platform::ParticleSystem* BaseParticleSystem() const = 0;
    virtual platform::Vector3 WorldStartPosition() const = 0;
    virtual platform::Vector3 WorldTargetPosition() const = 0;
};

}  // namespace Game::Widgets

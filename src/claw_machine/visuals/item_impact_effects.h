#pragma once

#include <functional>
#include <string>

#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/attack_clip.h"

namespace platform {
class Transform;
}

namespace Game {

// The two effects an item hit starts over its target: the hit's damage number and a pooled
// particle, each following `anchor` and moved to `position` before it plays. The effect layer
// installs them at boot; an empty slot draws nothing (headless battles, unit tests).
struct ItemImpactEffects {
    std::function<platform::Task<>(platform::Transform* anchor, const AttackClip& hit,
                                   platform::Vector3 position, platform::CancellationToken token)>
        showDamageNumber;
    std::function<platform::Task<>(platform::Transform* anchor, const std::string& path,
                                   platform::Vector3 position, platform::CancellationToken token)>
        showParticle;

    // The process's one set, read at each impact.
    static ItemImpactEffects& Current();
};

}  // namespace Game

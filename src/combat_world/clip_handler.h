#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"

namespace Game {

class CombatWorld;

// Carries out one clip on the battle scene; the only place where clip kinds are interpreted.
class IClipHandler {
public:
    virtual ~IClipHandler() = default;
    virtual platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld& world,
                                       platform::CancellationToken token) = 0;
};

}  // namespace Game

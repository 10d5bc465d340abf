#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"

namespace Game {

class CombatWorld;

// Extra presentation for a clip that carries a passive, found by the passive record's `visual` key.
// The clip is shared so that it outlives the caller's frame while the visual plays.
class IPassiveVisual {
public:
    virtual ~IPassiveVisual() = default;
    virtual platform::Task<> ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                          platform::CancellationToken token) = 0;
};

}  // namespace Game

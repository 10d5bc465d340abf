#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"

namespace Game {

class CombatWorld;

// An item's trigger visual, bound by the item record's visual key: it builds item-effect clips
// for the hits of a clip and plays them through the world's clip handler.
class IItemVisual {
public:
    virtual ~IItemVisual() = default;
    virtual platform::Task<> ExecuteAsync(CombatWorld& combatWorld, AnimationClipPtr clip,
                                          platform::CancellationToken token) = 0;
};

}  // namespace Game

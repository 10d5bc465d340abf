#pragma once

#include <vector>

#include "combat/model/animation_clip.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game {

// What the run's rules and states ask of the combat scene. The rules sit below the scene, so they
// reach it only through this; the scene implements it and tests use RecordingCombatWorld.
class ICombatWorld {
public:
    virtual ~ICombatWorld() = default;

    // Queues the clips as one sequence; completes when the queue has run empty if this call started
    // the player, at once if a player was already running.
    virtual platform::Task<> PlayClipsAsync(std::vector<AnimationClipPtr> clips,
                                            platform::CancellationToken token = {}) = 0;
    // Waits frame by frame until no clip player runs. The token ends the wait only when it is
    // already cancelled at the call: the link lasts for the call, as with PlayClipsAsync.
    virtual platform::Task<> WaitTillQueueActionFinishedAsync(platform::CancellationToken token = {}) = 0;
};

}  // namespace Game

#pragma once

#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/world/stage_event_view.h"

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

    // The run's lifecycle, for the run mode's root states.
    // Releases the run's objects in the scene (a won or lost run).
    virtual void DisposeRun() = 0;
    // The stage-event view of the scene.
    virtual IStageEventView& StageEventView() = 0;
    // Sets the view up with the step, waits a frame, activates it, hides the combat view when it
    // is active, shows the view, then brings the next day's controls; completes after all of it.
    virtual platform::Task<> ShowStageEventView(StageEventViewState state,
                                                platform::CancellationToken token = {}) = 0;
    // Opens the alchemist store, as the stage-event screen's alchemist button does.
    virtual void OnClickAlchemist() = 0;

    // The hero's portrait, where claimed rewards fly to.
    virtual platform::Vector3 GetPlayerPortraitPosition() = 0;
    // Plays the portrait's reward-received motion; completes when it ends.
    virtual platform::Task<> ActivePlayerPortraitGetReward(platform::CancellationToken token = {}) = 0;
    // Opens the hero's inventory, as a tap on the portrait does.
    virtual void OnClickPlayerInventory() = 0;
    // Where the combat view sits on screen, for an overlay that focuses the whole board.
    virtual platform::Rect CombatViewScreenRect() = 0;
};

}  // namespace Game

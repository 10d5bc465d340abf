#pragma once

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/stage_event_presenter.h"

namespace Game {

// How a stage event drives its day; the executing state is the one implementer. The three day
// transitions are fire and forget.
class IStageEventExecuter {
public:
    virtual ~IStageEventExecuter() = default;
    virtual IStageEventPresenter& Presenter() = 0;
    virtual void StartCombat() = 0;
    // Saves the run and moves to the next day without a reward step.
    virtual void EndDay() = 0;
    virtual void PickReward() = 0;
    // Into combat preparation, which spawns the battle's enemies; completes when that has run.
    virtual platform::Task<> DeployEnemiesAsync(platform::CancellationToken cancellationToken) = 0;
    virtual platform::Task<> DisposeSpawnedEnemiesAsync(platform::CancellationToken cancellationToken) = 0;
    // Waits `delay` seconds, then enables the view's choices again.
    virtual platform::Task<> UnblockChoicesAsync(float delay,
                                                 platform::CancellationToken cancellationToken) = 0;
};

}  // namespace Game

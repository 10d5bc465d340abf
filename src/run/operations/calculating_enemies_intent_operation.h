#pragma once

#include <memory>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/event_context.h"

namespace Game::Gameplay::Operations {

// Moves every living enemy's intent loop one step on and makes its show-intents clip, on a worker
// thread. The worker sees only a snapshot taken at the call (each slot's enemy, whether it
// lives, its step and its record's steps) and hands back new steps and clips made of plain
// values; the steps are written into the intent managers on the main thread before the task
// completes, so nothing the frame loop runs meanwhile (a save firing, say) reads what the worker
// writes.
class CalculatingEnemiesIntentOperation {
public:
    // The board's slots in order; empty slots are null.
    explicit CalculatingEnemiesIntentOperation(std::vector<std::shared_ptr<EnemyEntity>> enemies)
        : enemies_(std::move(enemies)) {}

    // The clips in slot order. `context` is copied at the call. A token cancelled before the work
    // starts ends the task with OperationCanceled and advances nothing. The operation object may
    // go away while the task runs.
    platform::Task<std::vector<AnimationClipPtr>> ExecuteAsync(const EventContext& context,
                                                               platform::CancellationToken token = {}) const;

    const std::vector<std::shared_ptr<EnemyEntity>>& Enemies() const noexcept { return enemies_; }

private:
    std::vector<std::shared_ptr<EnemyEntity>> enemies_;
};

}  // namespace Game::Gameplay::Operations

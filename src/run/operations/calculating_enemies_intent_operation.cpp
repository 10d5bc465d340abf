/*
 * Works out each enemy's next intent in three stages. The calling thread copies what is needed
 * into snapshots, a pool thread computes new loop positions and clips from them, and the
 * continuation stores the positions in the intent managers. Slot order is kept throughout, so
 * results can be matched to enemies by index.
 */
#include "run/operations/calculating_enemies_intent_operation.h"

#include <optional>
#include <utility>

#include "core/utilities/math_helpers.h"
#include "platform/tasks/run_on_thread_pool.h"
#include "run/combat_model/clips.h"

namespace Game::Gameplay::Operations {
namespace {

// One slot as the worker may see it.
struct SlotSnapshot {
    // Shared ownership keeps the enemy alive until the result is written back, even if it leaves
    // the board meanwhile.
    std::shared_ptr<EnemyEntity> enemy;
    EntityId guid;
    bool alive = false;
    int32_t loopIndex = -1;
    std::shared_ptr<const Config::EnemyRecord> record;  // keeps its table alive
};

struct Outcome {
    std::vector<std::optional<int32_t>> loopIndices;  // per slot; none where nothing moved
    std::vector<AnimationClipPtr> clips;
};

Outcome Calculate(const std::vector<SlotSnapshot>& slots, const EventContext& context) {
    Outcome outcome;
    outcome.loopIndices.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotSnapshot& slot = slots[i];
        // A skipped slot yields no clip and keeps its empty index, so the clip list can be shorter
        // than the slot list.
        if (!slot.enemy || !slot.alive || !slot.record || slot.record->intentLoop.empty()) continue;
        const auto& steps = slot.record->intentLoop;
        // A new enemy at -1 moves to step 0; with three steps, 2 wraps back to 0.
        const int32_t next =
            Quendar::Core::MathHelpers::WrapAround(slot.loopIndex + 1, static_cast<int32_t>(steps.size()));
        outcome.loopIndices[i] = next;
        auto clip =
            std::make_shared<AnimationClip>(AnimationClip::Type::ShowEnemiesIntents, slot.guid, context);
        clip->data = Clips::ShowEnemiesIntents(slot.enemy, steps[static_cast<size_t>(next)]).ToData();
        outcome.clips.push_back(std::move(clip));
    }
    return outcome;
}

// The parameters are taken by value so that they live in the coroutine's frame; `work` refers to
// them while the task is suspended.
platform::Task<std::vector<AnimationClipPtr>> RunAsync(std::vector<SlotSnapshot> slots, EventContext context,
                                                       platform::CancellationToken token) {
    auto work = [&slots, &context] { return Calculate(slots, context); };
    // Awaited into a named local (g++ 12 and temporaries in co_return co_await).
    Outcome outcome = co_await platform::RunOnThreadPool(work, std::move(token));
    for (size_t i = 0; i < slots.size(); ++i)
        if (outcome.loopIndices[i]) slots[i].enemy->intentManager.CurrentLoopIndex = *outcome.loopIndices[i];
    co_return std::move(outcome.clips);
}

}  // namespace

// Not a coroutine itself: the snapshots are complete before it returns, and the task holds nothing
// of `this`.
platform::Task<std::vector<AnimationClipPtr>> CalculatingEnemiesIntentOperation::ExecuteAsync(
    const EventContext& context, platform::CancellationToken token) const {
    std::vector<SlotSnapshot> slots;
    slots.reserve(enemies_.size());
    for (const auto& enemy : enemies_) {
        SlotSnapshot slot;
        if (enemy) {
            slot.enemy = enemy;
            slot.guid = enemy->guid;
            slot.alive = !enemy->IsDead();
            slot.loopIndex = enemy->intentManager.CurrentLoopIndex;
            // Steps come from the record the intent manager was built from; without steps the
            // manager stays at -1 and shows nothing.
            if (enemy->intentManager.StepCount() > 0) slot.record = enemy->Config();
        }
        slots.push_back(std::move(slot));
    }
    return RunAsync(std::move(slots), context, std::move(token));
}

}  // namespace Game::Gameplay::Operations

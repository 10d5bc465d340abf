/*
 * Records what rules and states ask of the combat scene and returns finished tasks, so awaiting
 * code runs on without frames or a clip player.
 */
#include "run/combat_model/world/recording_combat_world.h"

#include <utility>

namespace Game {

platform::Task<> RecordingCombatWorld::PlayClipsAsync(std::vector<AnimationClipPtr> clips,
                                                      platform::CancellationToken token) {
    playCalls_.push_back(PlayCall{std::move(clips), token.CanBeCanceled()});
    return platform::CompletedTask();
}

platform::Task<> RecordingCombatWorld::WaitTillQueueActionFinishedAsync(platform::CancellationToken) {
    ++waitCalls_;
    return platform::CompletedTask();
}

platform::Task<> RecordingCombatWorld::ShowStageEventView(StageEventViewState state,
                                                          platform::CancellationToken token) {
    // Logged before the first await, so the step is recorded even if setup throws. The state is
    // taken by value and lives in the coroutine frame, which keeps the reference given to
    // SetupAsync valid.
    shownStageEventStates_.push_back(state);
    co_await stageEventView_.SetupAsync(state, token);
    co_await stageEventView_.ShowAsync(token);
}

// Flattens the calls: one with two clips and one with a single clip give three, and the boundaries
// remain visible only in PlayCalls.
std::vector<AnimationClipPtr> RecordingCombatWorld::PlayedClips() const {
    std::vector<AnimationClipPtr> all;
    for (const auto& call : playCalls_) {
        all.insert(all.end(), call.clips.begin(), call.clips.end());
    }
    return all;
}

void RecordingCombatWorld::Clear() {
    playCalls_.clear();
    waitCalls_ = 0;
}

}  // namespace Game

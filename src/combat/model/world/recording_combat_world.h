#pragma once

#include <cstddef>
#include <vector>

#include "combat/model/world/combat_world_interface.h"

namespace Game {

// A combat world that plays nothing: it keeps each call and its clips, in order, and completes at
// once. Library code, so the tests of every later target can drive rules and states with it.
class RecordingCombatWorld : public ICombatWorld {
public:
    struct PlayCall {
        std::vector<AnimationClipPtr> clips;
        bool cancellable = false;
    };

    platform::Task<> PlayClipsAsync(std::vector<AnimationClipPtr> clips,
                                    platform::CancellationToken token = {}) override;
    platform::Task<> WaitTillQueueActionFinishedAsync(platform::CancellationToken token = {}) override;

    const std::vector<PlayCall>& PlayCalls() const noexcept { return playCalls_; }
    // Every clip handed to PlayClipsAsync, in order.
    std::vector<AnimationClipPtr> PlayedClips() const;
    std::size_t WaitCalls() const noexcept { return waitCalls_; }
    void Clear();

private:
    std::vector<PlayCall> playCalls_;
    std::size_t waitCalls_ = 0;
};

}  // namespace Game

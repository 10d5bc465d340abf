#pragma once

#include <cstdint>
#include <vector>

#include "combat_world/clip_handler.h"

namespace Game::Headless {

// Plays clips without views: it waits a clip's delay and an Interval's length in scaled time,
// plays the claw-machine kinds on the world's machine, pops the combat screen's item queue on
// UseItem, and completes every other kind at once. Every clip is recorded with the frames it
// started and ended in.
class HeadlessClipHandler : public IClipHandler {
public:
    struct Played {
        AnimationClipPtr clip;
        int64_t startFrame = 0;
        // -1 while the clip plays (and for a clip that failed or was cancelled).
        int64_t endFrame = -1;
        bool failed = false;
    };

    platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld& world,
                               platform::CancellationToken token) override;

    const std::vector<Played>& PlayedClips() const noexcept { return played_; }
    // The kinds played, in start order.
    std::vector<AnimationClip::Type> PlayedTypes() const;
    void Clear() { played_.clear(); }

private:
    platform::Task<> Dispatch(const AnimationClip& clip, CombatWorld& world,
                              platform::CancellationToken token);

    std::vector<Played> played_;
};

}  // namespace Game::Headless

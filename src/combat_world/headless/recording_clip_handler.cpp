/*
 * Plays each clip on the inner handler and notes its start frame, then its end frame or its
 * failure.
 */
#include "combat_world/headless/recording_clip_handler.h"

#include "platform/frame_loop.h"

namespace Game::Headless {

platform::Task<> RecordingClipHandler::PlayAsync(AnimationClipPtr clip, CombatWorld& world,
                                                 platform::CancellationToken token) {
    const auto keep = shared_from_this();
    // An index stays right if another clip grows played_ during the wait, when a reference could
    // dangle.
    const size_t index = played_.size();
    played_.push_back({clip, platform::Time::frameCount(), -1, false});
    try {
        platform::Task<> played = inner_->PlayAsync(clip, world, token);
        co_await played;
    } catch (...) {
        // endFrame stays -1 for a failed clip.
        played_[index].failed = true;
        throw;
    }
    played_[index].endFrame = platform::Time::frameCount();
}

}  // namespace Game::Headless

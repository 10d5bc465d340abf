#pragma once

#include <memory>
#include <vector>

#include "combat_world/clip_handler.h"
#include "combat_world/headless/headless_clip_handler.h"

namespace Game::Headless {

// Hands every clip to another handler (the presented scene's real one) and records it as the
// headless handler does, with the frames it started and ended in, so a presented battle keeps the
// same trace records. A clip still playing when the battle is left keeps the handler it records
// into (and the one it plays on) until it ends.
class RecordingClipHandler : public IClipHandler, public std::enable_shared_from_this<RecordingClipHandler> {
public:
    explicit RecordingClipHandler(std::shared_ptr<IClipHandler> inner) : inner_(std::move(inner)) {}

    platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld& world,
                               platform::CancellationToken token) override;

    const std::vector<HeadlessClipHandler::Played>& PlayedClips() const noexcept { return played_; }
    const std::shared_ptr<IClipHandler>& Inner() const noexcept { return inner_; }

private:
    std::shared_ptr<IClipHandler> inner_;
    std::vector<HeadlessClipHandler::Played> played_;
};

}  // namespace Game::Headless

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/types/actor_state.h"
#include "platform/assets/asset_handle.h"
#include "platform/draw/sprite.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Image;
}  // namespace platform

namespace Game::Hud {

// The hero's face on the player panel, loaded by actor and emotion.
class PlayerPortrait : public platform::Component {
public:
    struct Settings {
        platform::Image* image = nullptr;
    };
    struct State {
        int32_t playerId = 0;
        ActorState::Emotion emotion = ActorState::Emotion::Normal;
        friend bool operator==(const State&, const State&) = default;
    };
    Settings settings;

    // Loads the avatar and shows it. A failure (cancellation too) is logged as "cannot load sprite: "
    // with the address and the old face stays; the task completes normally. Only the newest
    // request's face is shown: an older load that ends later is dropped.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    uint64_t requests_ = 0;
    // Loaded faces are kept (never released), so a face shown before comes back at once.
    std::map<std::string, platform::AssetHandle<platform::Sprite>> loaded_;
};

}  // namespace Game::Hud

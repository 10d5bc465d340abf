/*
 * Builds an avatar address from the actor and emotion, awaits the sprite through a cache of
 * handles keyed by that address, and puts it on the image if the request is still the newest. The
 * request counter and the cache belong to one portrait, so a clone starts with neither.
 */
#include "combat_presentation/hud/player_portrait.h"

#include <string>

#include "kit/addresses/resource_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/draw/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_loader.h"

namespace Game::Hud {

platform::Task<> PlayerPortrait::SetupAsync(State state, platform::CancellationToken token) {
    const uint64_t request = ++requests_;
    const std::string address =
        ResourceUtils::GetIconAvatarAddress(state.playerId, state.emotion, ActorState::Style::InSide);
    // Holds the component across the suspension, since requests_ and settings are read after the
    // load resumes.
    auto keep = shared_from_this();
    const platform::CancellationToken lifetime = GetDestroyCancellationToken();
    std::shared_ptr<const platform::Sprite> sprite;
    try {
        // One handle per address: a second request for a face still loading awaits the same handle
        // and starts no second load.
        auto found = loaded_.find(address);
        if (found == loaded_.end())
            found = loaded_.emplace(address, platform::Assets::LoadAsync<platform::Sprite>(address)).first;
        platform::AssetHandle<platform::Sprite> handle = found->second;
        sprite = co_await handle;
        token.ThrowIfCancellationRequested();
    } catch (...) {
        platform::Console::Error("cannot load sprite: " + address);
        co_return;
    }
    // A newer face was asked for while this one loaded: it wins, whenever it lands.
    if (lifetime.IsCancellationRequested() || request != requests_) co_return;
    if (platform::IsAlive(settings.image)) settings.image->SetSprite(std::move(sprite));
}

std::shared_ptr<platform::Component> PlayerPortrait::Clone() const {
    auto copy = std::make_shared<PlayerPortrait>();
    copy->settings = settings;
    return copy;
}

void PlayerPortrait::RemapReferences(const platform::CloneMap& map) {
    settings.image = map.MapComponent(settings.image);
}

}  // namespace Game::Hud

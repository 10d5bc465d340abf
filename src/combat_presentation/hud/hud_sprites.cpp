/*
 * Loads a sprite by address in a coroutine, turning cancellation and failed loads into exceptions
 * on the returned task.
 */
#include "combat_presentation/hud/hud_sprites.h"

#include <utility>

#include "platform/assets/assets.h"
#include "platform/exception.h"
#include "platform/ui/sprite_loader.h"

namespace Game::Hud {

platform::Task<platform::SpritePtr> LoadSpriteByAddressAsync(std::string address,
                                                             platform::CancellationToken token) {
    if (token.IsCancellationRequested()) throw platform::OperationCanceled();
    auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
    auto sprite = co_await handle;
    // Checked again because the token may be cancelled during the wait. Coming before the status
    // test, it makes a cancelled load report cancellation even when the sprite was missing.
    if (token.IsCancellationRequested()) throw platform::OperationCanceled();
    if (handle.Status() != platform::AsyncOperationStatus::Succeeded || !sprite)
        platform::Throw(platform::ExceptionKind::KeyNotFound, "path not found: " + address);
    co_return std::move(sprite);
}

}  // namespace Game::Hud

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/asset_catalogue.h"
#include "platform/draw/sprite.h"

namespace platform {

// The sprite at an address: a "sprite" entry (texture address, region [x, y, w, h], border
// [l, b, r, t], ppu, pivot) or a whole "texture" image. Null (with a console error) when the
// address is unknown.
SpritePtr LoadSprite(const std::string& address);

// The sprite of a catalogue entry; `Assets::LoadAsync<Sprite>` loads through it. An entry that is
// neither a sprite nor a texture, or whose image cannot be read, is an error naming the address.
std::shared_ptr<const Sprite> LoadAssetOf(std::type_identity<Sprite>, const AssetEntry& entry);
inline bool IsAssetTypeOf(std::type_identity<Sprite>, std::string_view type) {
    return type == "sprite" || type == "texture";
}

// What keeps the main catalogue's `address` from giving a sprite, for the content checks: "no asset
// at this address" or "the sprite does not load: <why>"; empty when it loads.
std::string SpriteAddressFault(const std::string& address);

}  // namespace platform

#pragma once

#include <string>

#include "platform/draw/sprite.h"

namespace platform {

// The sprite at an address: a "sprite" entry (texture address, region [x, y, w, h], border
// [l, b, r, t], ppu, pivot) or a whole "texture" image. Null (with a console error) when the
// address is unknown.
SpritePtr LoadSprite(const std::string& address);

}  // namespace platform

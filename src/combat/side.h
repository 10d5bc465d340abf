#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::Combat {

// Who won a battle; None while it goes on.
enum class Side : int32_t { None = 0, Player = 1, Enemy = 2 };
ENUM_NAMES(Side, None, Player, Enemy)

}  // namespace Game::Combat

#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// The run's currencies; the meta game's are Game::RetentionLayer::CurrencyType.
enum class CurrencyType : uint8_t { Coin = 0, CraftGem = 1, PerkGem = 2 };
ENUM_NAMES(CurrencyType, Coin, CraftGem, PerkGem)

}  // namespace Game

#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// Item and perk rarity; cells hold it as its number.
enum class Rarity : int8_t {
    None = -1,
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Mythic = 5
};
ENUM_NAMES(Rarity, None, Common, Uncommon, Rare, Epic, Legendary, Mythic)

}  // namespace Game

/*
 * Gives an offer's state as a one-byte enum whose names can be written to a save.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

enum class GoodsState : uint8_t { CanBuy = 0, CannotAfford = 1, OutOfStock = 2, AlreadyOwned = 3 };
ENUM_NAMES(GoodsState, CanBuy, CannotAfford, OutOfStock, AlreadyOwned)

}  // namespace Game

/*
 * Limits an item's rank to the range its tuning covers.
 */
#include "claw_machine/items/tuning_rank.h"

#include <fmt/format.h>

#include "platform/console.h"
#include "run/entities/item_entity.h"

namespace Game::ClawMachine {

int32_t TuningRank(const ItemEntity& item) {
    if (item.rank >= 0 && item.rank <= 1) return item.rank;
    const int32_t clamped = item.rank < 0 ? 0 : 1;
    // Logged on each call with such a rank: 3 is read as 1 and -2 as 0, while item.rank itself
    // stays unchanged.
    platform::Console::Error(fmt::format("Item {} has rank {}; its tuning is read at rank {}",
                                         item.configId.ToString(), item.rank, clamped));
    return clamped;
}

}  // namespace Game::ClawMachine

#pragma once

#include <cstdint>

namespace Game {
class ItemEntity;
}

namespace Game::ClawMachine {

// The rank an item's logic reads its tuning at. The tuning holds ranks 0 and 1 only, and a higher
// rank can still arrive (a debug drop, an unbounded upgrade, an old save): it is read as 1, so the
// item acts as upgraded instead of failing inside its use, and one error line names it.
int32_t TuningRank(const ItemEntity& item);

}  // namespace Game::ClawMachine

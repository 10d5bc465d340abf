#pragma once

#include <cstdint>

#include "run/base_gameplay_mode.h"

namespace Game {

// Which start builds the run: the campaign's or the battle tutorial's.
enum class NewRunKind : uint8_t { Campaign, Tutorial };

// The one builder of a new run's player and bonus data from the meta game, for both starts and
// the headless harnesses. For `classId` it writes `run.player` (the class's categories, recipes
// and starting items; 50 Coin, 1 PerkGem, 3 CraftGem; the meta stat totals, then the fixed stats,
// health at its maximum; every stat type present) and `run.bonusPlayerData` (talents with a Talent
// passive record, the class's passives, the equipment skills). A campaign run also gets spell 2 in
// slot 2, only the skills with a record and no stat bonus (the totals already hold those), the six
// slots' equipment and the combat power; a tutorial run carries every skill and keeps the default
// equipment and power. An unowned class raises "Class with id {0} not found.".
void BuildNewRunPlayer(BaseGameplayModeData& run, int32_t classId, NewRunKind kind);

}  // namespace Game

#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --mail`: the meta start-up on the player's data (as `--meta`: --device-time,
// --seconds), then one line per mail in arrival order ("mail 0: Welcome! from Admin
// [Currency~1 10] read no, claimed no, 7d 00:00:00 left") and the red dot ("red dot on"); quits
// (saving).
void ReadMailCommand(const CommandLine& line);
int RunMailCommand(const CommandLine& line);

// `clawrun --offers`: as `--mail`, then the shop's advert counters against their limits, each
// chapter pack ("pack pack_chap_000: unlocked, timed until 2025-06-04T10:00:00Z, stock 3"), each
// privilege card (free or owned, days left, daily claimable) and whether each privilege is held.
void ReadOffersCommand(const CommandLine& line);
int RunOffersCommand(const CommandLine& line);

}  // namespace Game::App

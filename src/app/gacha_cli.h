#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --gacha`: the meta start-up on the player's data (as `--meta`: --device-time,
// --seconds), then one line per standard chest (11, 12, 13) and the current limited chest with
// its banner's triggers, stored counters and the price of one and ten rolls against the wallet
// ("chest 12 Gold: pity 10 counter 1; cost 1 Gacha~0~0~1 1 CannotAfford; cost 10 ..."), every
// other counter of "GachaData", and the rotation ("rotation 1: chest 21 from ... to ..."); quits
// (saving). Outside release builds `--roll ID --count N [--engine-seed E]` first rolls record ID
// N times on the debug banner and prints each result.
void ReadGachaCommand(const CommandLine& line);
int RunGachaCommand(const CommandLine& line);

}  // namespace Game::App

#pragma once

#include "app/command_line.h"

namespace Game::App {

// The meta game over the player's data, once the tables are loaded and the save file is open
// (the record registry bound): the stand-ins for services no meta feature provides yet, the meta
// start-up, then the run's wallet and grants over the real wallet. A failing step raises.
void StartMeta();

// `clawrun --meta`: the start-up on the player's data, then each bound meta record's key and
// version, the wallet's holdings one per line ("Stamina~0 30") and the named counters; quits
// (saving).
void ReadMetaCommand(const CommandLine& line);
int RunMetaCommand(const CommandLine& line);

}  // namespace Game::App

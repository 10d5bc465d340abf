#pragma once

#include <memory>

#include "app/command_line.h"
#include "app/save_store_startup.h"
#include "platform/frame_loop.h"

namespace Game::App {

// The meta game over the player's data, once the tables are loaded and the save file is open
// (the record registry bound): the stand-ins for services no meta feature provides yet, the meta
// start-up, then the run's wallet and grants over the real wallet. A failing step raises.
void StartMeta();
// The same for a run that plays silent: when no sound is set up, the meta game's players get a
// silent one first (its start-up needs them).
void StartMetaSilently();

// Opens the save file and starts the meta game on it. On a failure (said on stderr) the loop runs
// its quit path and null comes back; the store must outlive the game.
std::unique_ptr<clawrun::SaveStore> OpenSavesAndStartMeta(platform::FrameLoop& loop);

// A meta command's start: the device clock of --device-time (exit code 2 when it does not read),
// the tables, then the save file and the meta start-up (exit code 1 when either fails). Null on a
// failure, with `exitCode` set; the store must outlive the command.
std::unique_ptr<clawrun::SaveStore> StartMetaCommand(const CommandLine& line, int& exitCode);

// `clawrun --meta`: the start-up on the player's data, then each bound meta record's key and
// version, the wallet's holdings one per line ("Stamina~0 30"), the named counters, the energy
// ("energy 30/30, next in 00:00, full in 00:00") and the clock with its stored dates; quits
// (saving). --device-time sets the device clock instead of the system clock; --seconds lets the
// meta game run that long first.
void ReadMetaCommand(const CommandLine& line);
// --meta's own reading: the shared options and its console lines.
void ReadMetaModeCommand(const CommandLine& line);
int RunMetaCommand(const CommandLine& line);

}  // namespace Game::App

#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --snapshot`: the meta start-up on the player's data (as --meta, --device-time setting
// the device clock), then the whole-player snapshot on one line and
// "clawrun: snapshot of <n> records, <b> bytes, <c> compressed"; quits (saving).
void ReadSnapshotCommand(const CommandLine& line);
int RunSnapshotCommand(const CommandLine& line);

}  // namespace Game::App

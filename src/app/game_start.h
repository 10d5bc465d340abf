#pragma once

namespace platform {
class FrameLoop;
}

namespace Game::App {

// What every mode that loads the tables does first: signal handlers, the pause tween, the
// key-to-logic registrations, the sound players (over the real mixer when `withMixer`), the
// resource overrides and the console commands (once per process).
void PrepareStartUp(bool withMixer = false);

// Loads every configuration table (the first step of start-up), stepping the loop while the
// files are read on workers. Logs rows per table when `perTable`, and the totals; false (with the
// loader's line on stderr) on a failure.
bool LoadTables(platform::FrameLoop& loop, bool perTable);

}  // namespace Game::App

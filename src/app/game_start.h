#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/time/device_clock.h"

namespace platform {
class FrameLoop;
class Window;
}  // namespace platform

namespace Game::App {

// What every mode that loads the tables does first: signal handlers, the pause tween, the
// key-to-logic registrations, the sound players (over the real mixer when `withMixer`), the
// resource overrides and the console commands (once per process). `bootRunsThem` leaves the
// registrations and the sound players to the boot loader, which runs them in its first phase.
void PrepareStartUp(bool withMixer = false, bool bootRunsThem = false);

// Loads every configuration table (the first step of start-up), stepping the loop while the
// files are read on workers. Logs rows per table when `perTable`, and the totals; false (with the
// loader's line on stderr) on a failure. `frameBudget` (--frames) may end the process with the
// load still running: `stopped` is set then, and the loop's shutdown cancels what is left.
bool LoadTables(platform::FrameLoop& loop, bool perTable, int64_t frameBudget = -1, bool* stopped = nullptr);

// Opens the game's desktop window of `width` x `height`, or says on stderr that it could not open
// (with `hint`, when given, on how to run without one) and answers null: the caller exits 1.
std::unique_ptr<platform::Window> OpenGameWindow(int width, int height,
                                                 const char* hint = "run headless with --screenshot out.png");

// The device clock `--device-time TEXT` asks for, standing at TEXT (null for an empty TEXT); false,
// said on stderr, when TEXT is not a UTC time: the caller exits 2.
bool ReadDeviceTime(const std::string& text, std::unique_ptr<Quendar::Core::ManualDeviceClock>& clock);
}  // namespace Game::App

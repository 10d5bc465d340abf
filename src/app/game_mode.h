#pragma once

#include <cstdint>
#include <string>

#include "app/command_line.h"
#include "app/store_cli.h"
#include "platform/frame_loop.h"

namespace Game::App {

// The game itself: the tables, then the window, an offscreen screenshot or headless frames.
struct GameCommand {
    int64_t frames = -1;  // -1: no budget
    std::string screenshot;
    bool window = false;
    SimulationOptions simulations;
};
GameCommand ReadGameCommand(const CommandLine& line);
int RunGame(const CommandLine& line);

// Whether DISPLAY or WAYLAND_DISPLAY names a display.
bool HasDisplay();
// Starts the input manager from the catalogued gesture thresholds and the UI root's tick, which
// updates it once a frame in the main loop's last stage; the subscription ends both. Inside a
// caller that started them it starts nothing and its subscription is empty.
platform::Subscription StartInputManager(platform::FrameLoop& loop);

// `--check-content`: every table loaded and checked; 1 on any fault.
void ReadCheckContent(const CommandLine& line);
int RunCheckContent(const CommandLine& line);

}  // namespace Game::App

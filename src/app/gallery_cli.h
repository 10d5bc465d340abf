#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --gallery DIR`: every gallery page drawn offscreen into DIR.
int RunGalleryCli(const CommandLine& line);
void ReadGalleryCli(const CommandLine& line);

}  // namespace Game::App

#pragma once

#include "app/command_line.h"

namespace Game::App {

// `clawrun --quests`: the meta start-up on the player's data (as `--meta`, --device-time too), then
// one line per quest row (`quest 2 consume_x_stamina_energy useDC Add goal 20: counter 0 "Consume 20
// energy"`, the counter read from the save file) and one per class step with its reward logic and
// whether claiming it pays; quits (saving).
void ReadQuestsCommand(const CommandLine& line);
int RunQuestsCommand(const CommandLine& line);

}  // namespace Game::App

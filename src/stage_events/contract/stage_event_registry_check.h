#pragma once

#include <string>
#include <vector>

#include "stage_events/contract/stage_event_table.h"

namespace Game::Gameplay::StageEvents {

// One line per event type, in the table's order: "NormalBattle 10 Combat Normal IBattle(Normal)
// IHasRewardState" for a registered class (what the class says of itself), "Alchemist 70 no class"
// when none is registered.
std::vector<std::string> StageEventRegistryLines();

// Every key of the table without a registered class, and every class that differs from its row
// (type, group, fortune type or marks), one line each; empty when the registry matches the table.
std::vector<std::string> CheckStageEventRegistry();

}  // namespace Game::Gameplay::StageEvents

#pragma once

#include <string>
#include <vector>

namespace Game::Widgets {

// Every sprite the resource grid, the reward row and the equipment cards draw for the shipped
// tables: the equipment frames, tags, type badges and symbols of every tier, each equipment row's
// icon, and the meta currencies' large icons.
std::vector<std::string> EconomyContentAddresses();

}  // namespace Game::Widgets

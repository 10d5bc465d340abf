#pragma once

#include <string>
#include <vector>

namespace Game::Config {
class ItemConfig;
}

namespace Game::ClawMachine {

// Every item row's logic keys against the key registries: a non-empty `triggerAction` must name a
// registered item usage, each `passives` key a registered passive logic. One line per fault,
// naming the row and the cell; empty when every key resolves. Run after the registrations.
std::vector<std::string> CheckItemKeys(const Config::ItemConfig& items);

}  // namespace Game::ClawMachine

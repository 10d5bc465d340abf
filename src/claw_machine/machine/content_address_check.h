#pragma once

#include <string>
#include <vector>

namespace Game {

// Every asset address the address rules form for the current tables resolves: "grabber_<id>"
// for each claw id (the claw table and the classes' claws) to a template with an IGrabber on its
// root, "grabbabble_item_<id or variant>" for each item-physics row to a template with a
// GrabbableItem on its root, and each item's icon (the countdown item's round icons too) to a
// sprite. One line per fault, "<address> (<who forms it>): <what is wrong>"; none when all
// resolve. Needs the tables loaded; registers the machine's template readers.
std::vector<std::string> CheckContentAddresses();

}  // namespace Game

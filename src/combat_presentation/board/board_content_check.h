#pragma once

#include <string>
#include <vector>

namespace Game::Board {

// Every address the enemy board forms for the shipped tables: each intent's icon, each enemy's
// still image, each chapter's background.
std::vector<std::string> BoardContentAddresses();
// "<address>: <what is wrong>" for each sprite the catalogue does not resolve, and for the enemy
// view template when it is not a layout.
std::vector<std::string> CheckBoardContentAddresses();

}  // namespace Game::Board

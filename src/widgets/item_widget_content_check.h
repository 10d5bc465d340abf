#pragma once

#include <string>
#include <vector>

namespace Game::Widgets {

// What the item, perk and curse widgets need of the shipped content for the loaded tables: an
// "en" name and description of every row (items at every rank up to their maximum), and an asset
// at every address their icons, frames, card backgrounds, keyword icons and name outlines form.
// One line per fault; empty when all is there.
std::vector<std::string> CheckItemWidgetContent();

}  // namespace Game::Widgets

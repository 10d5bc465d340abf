#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Game::MetaUI::Shop {

// Every "RetentionUILocalize" key the shop's screens show, with what shows it: the advert
// descriptions of the watch-advert confirmation and the names and descriptions of what the shop
// shows or prices (gold, diamonds, energy, the chest keys), for the content check.
std::vector<std::pair<std::string, std::string>> ShopTextKeys();

}  // namespace Game::MetaUI::Shop

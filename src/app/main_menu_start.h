#pragma once

#include <string>

#include "boot/persistent_root.h"

namespace Game::MetaUI::Home {
class MainMenu;
}

namespace Game::App {

// Builds the main menu's chrome ("layouts/main_menu") on the persistent root's overlay, above the
// views and below the popups and toasts, and installs it as the main-menu port. It stays across
// scene loads with the root; a second call hands out the same menu.
MetaUI::Home::MainMenu* BuildMainMenu(const Boot::PersistentRoot& root);

// One line of what the chrome shows: its tab, the player's name and level, energy and currencies.
std::string DescribeMainMenu(const MetaUI::Home::MainMenu& menu);

}  // namespace Game::App

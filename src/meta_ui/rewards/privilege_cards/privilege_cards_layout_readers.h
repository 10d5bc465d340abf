#pragma once

#include <string>
#include <vector>

namespace Game::Config {
class PrivilegeCardConfig;
}

namespace Game::Frontend::UI::Popup {

class PrivilegeCardPopup;

// The privilege card popup's, its cards' and the purchase motion's readers.
void RegisterPrivilegeCardsLayoutReaders();

// What the popup's cards can show of the card table: a free row needs a daily reward, each row
// must be the kind of its card (by place), and a paid card needs a line per privilege key.
std::vector<std::string> CheckPrivilegeCardTable(const Config::PrivilegeCardConfig& table,
                                                 const PrivilegeCardPopup& popup);
// The same against the shipped layout and the loaded table; the readers must be registered.
std::vector<std::string> CheckPrivilegeCardContent();

}  // namespace Game::Frontend::UI::Popup

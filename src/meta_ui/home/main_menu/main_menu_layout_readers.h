#pragma once

namespace Game::MetaUI::Home {

inline constexpr const char* kMainMenuAddress = "layouts/main_menu";
inline constexpr const char* kEquipmentToggleControlAddress = "layouts/equipment_toggle_control";

// The readers of the main menu's chrome (header, footer, tab motions, the menu), the stand-in
// views and the equipment-type filter. A footer with fewer than five tabs or motions, or a header
// with fewer than two currency elements, fails when read, naming the component and the count.
void RegisterMainMenuLayoutReaders();

}  // namespace Game::MetaUI::Home

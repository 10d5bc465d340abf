#pragma once

namespace Game::MetaUI::Widgets {

// The layout readers of the equipment card ("EquipmentElement") and its grid row
// ("EquipmentCollection"), from their field declarations. Repeatable.
void RegisterMetaUiWidgetsLayoutReaders();

}  // namespace Game::MetaUI::Widgets

#pragma once

namespace Game::Frontend::UI::Popup::SelectionEquipment {

// The readers of the popup "layouts/popups/selection_equipment_popup" and its parts.
void RegisterSelectionEquipmentLayoutReaders();

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment

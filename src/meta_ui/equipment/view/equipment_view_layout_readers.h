#pragma once

namespace Game::Frontend::UI::View::Equipments {

// "EquipmentView", "ContainerButton", "ContainerNotis" (as "EquipmentContainerNotis"),
// "ContainerCharacterInfo", "EquipmentSlotElement" and "ContainerEquipment" in layouts.
void RegisterEquipmentViewLayoutReaders();

}  // namespace Game::Frontend::UI::View::Equipments

#pragma once

namespace Game::Frontend::UI::View::AscendEquipment {

// "AscendEquipmentView", "ContainerMaterials", "MaterialElement", "ContainerAscendDialog",
// "AscendStatElement" (the dialog's row; the widgets have a "StatElement") and
// "AscendResultPopup" in layouts.
void RegisterAscensionLayoutReaders();

}  // namespace Game::Frontend::UI::View::AscendEquipment

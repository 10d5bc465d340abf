#pragma once

namespace Game::RunUI {

// "InventoryPopup", with the item grid's and the rarity toggles' readers it stands on.
void RegisterInventoryLayoutReaders();

}  // namespace Game::RunUI

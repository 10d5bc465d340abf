#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/values/id.h"
#include "run/entities/item_entity.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The inventory popup (PopupIndex::Inventory): a titled list of items; a click answers the
// item's place in the list and its id.
struct InventoryPopupState : IPopupState {
    std::string popupTitle;
    ItemList items;
    std::function<void(int32_t index, Id itemId)> itemClicked;
    bool isShowIconMachine = false;
};

}  // namespace Game::GameSystem

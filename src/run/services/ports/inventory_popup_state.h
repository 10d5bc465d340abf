#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "config/values/id.h"
#include "platform/delegate.h"
#include "run/entities/item_entity.h"
#include "run/services/ports/popup_controller.h"

namespace Game::GameSystem {

// The inventory popup (PopupIndex::Inventory): a titled list of items; a click answers the
// item's place in the list and its id. Equal by the title, the items one by one (the same
// entities), the callback's target and the machine flag.
struct InventoryPopupState : IPopupState {
    using ItemClicked = platform::Delegate<int32_t, Id>;
    std::string popupTitle;
    ItemList items;
    ItemClicked itemClicked;
    bool isShowIconMachine = false;

    friend bool operator==(const InventoryPopupState& a, const InventoryPopupState& b) {
        return a.popupTitle == b.popupTitle && a.items == b.items && a.itemClicked == b.itemClicked &&
               a.isShowIconMachine == b.isShowIconMachine;
    }
    size_t Hash() const noexcept;
};

}  // namespace Game::GameSystem

template <>
struct std::hash<Game::GameSystem::InventoryPopupState> {
    size_t operator()(const Game::GameSystem::InventoryPopupState& state) const noexcept {
        return state.Hash();
    }
};

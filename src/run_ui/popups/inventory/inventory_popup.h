#pragma once

#include <memory>
#include <set>
#include <vector>

#include "config/types/rarity.h"
#include "config/values/id.h"
#include "navigation/popup/base_popup.h"
#include "run/services/ports/inventory_popup_state.h"
#include "widgets/item_icon_element.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class ContainerItem;
class RarityToggleControl;
}  // namespace Game::Widgets

namespace Game::RunUI {

inline constexpr const char* kInventoryPopupAddress = "layouts/popups/inventory_popup";

// A list of items as icons, equal items (same id and rank) merged into one icon with their count,
// filtered by rarity. A click reports the first merged item's place in the list and its id.
class InventoryPopup : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::InventoryPopupState;

    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        Widgets::ContainerItem* containerItem = nullptr;
        platform::Text* textTitle = nullptr;
        platform::GameObject* iconMachineItem = nullptr;
        Widgets::RarityToggleControl* toggleControl = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::Inventory;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Every opening rebuilds the icons from the items and clears the filter.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void LoadItem(const ItemList& itemEntities);
    void OnFilterChanged(bool isHasFilter, const std::set<Rarity>& filters);
    // The rank is the icon's own; the opener hears the index and the id only.
    void OnClickItem(int32_t itemIndex, Id itemId, int32_t rank);

    const State& PopupState() const noexcept { return _popupState; }
    const std::vector<Widgets::ItemIconElementState>& BaseItemStates() const noexcept {
        return _baseItemStates;
    }
    const std::vector<Widgets::ItemIconElementState>& ScrollItemStates() const noexcept {
        return _scrollItemStates;
    }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ShowScroll(platform::CancellationToken token);

    std::vector<Widgets::ItemIconElementState> _baseItemStates;
    std::vector<Widgets::ItemIconElementState> _scrollItemStates;
    State _popupState;
};

}  // namespace Game::RunUI

#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "config/types/rarity.h"
#include "config/values/id.h"
#include "navigation/popup/base_popup.h"
#include "run/mode/ports/alchemist_popups.h"
#include "stage_event_ui/choose_item_element.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class ButtonGeneral;
class RarityToggleControl;
}  // namespace Game::Widgets

namespace Game::StageEventPopups {

inline constexpr const char* kChooseItemNotSelected = "Choose item is not selected";

// Picks one item of a list for an exchange (the collector, the alchemist, the fountain, the
// mirror): a title, a requirement line, an optional rarity filter, a grid of icons and, when asked
// for, a confirm button. The chosen item's position in the state's list goes to its selector; an
// icon that cannot be chosen sends an empty list, so the opener can say why.
class ChooseItemPopup : public Navigation::Popup::BasePopup {
public:
    using State = ChooseItemPopupState;

    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        platform::RectTransform* rectItemContent = nullptr;
        platform::RectTransform* rectFilter = nullptr;
        platform::RectTransform* rectButton = nullptr;
        platform::RectTransform* rectBackButton = nullptr;
        Widgets::RarityToggleControl* filterToggleControl = nullptr;
        ChooseItemContainer* containerItem = nullptr;
        platform::Text* titleText = nullptr;
        platform::Text* descriptionText = nullptr;
        Widgets::ButtonGeneral* btnChoose = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    // The grid's bottom offset for each layout, its top offset, and the filter's place without the
    // confirm bar.
    static constexpr float kBottomFilterButton = 385;
    static constexpr float kBottomButton = 225;
    static constexpr float kBottomFilter = 195;
    static constexpr float kBottomBare = 40;
    static constexpr float kTopOffset = -200;
    static constexpr float kFilterYWithoutButton = 40;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ChooseItem;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickChoose();
    void OnClickChooseItem(int32_t itemIndex, Id itemId, int32_t rank);
    void OnClickItem(ChooseItemElement* element);
    void OnFilterChanged(bool isFilter, const std::set<Rarity>& rarities);

    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }
    const std::vector<ChooseItemElementState>& BaseItemStates() const noexcept { return _baseItemStates; }
    const std::vector<ChooseItemElementState>& FilterItemStates() const noexcept { return _filterItemStates; }
    ChooseItemElement* CurrentElement() const noexcept { return _currentElement; }
    int32_t CurrentItemIndex() const noexcept { return _currentItemIndex; }
    const Id& CurrentItemId() const noexcept { return _currentItemId; }
    // The shown icon of the state at `itemIndex` of the list, or null (filtered out, scrolled away).
    ChooseItemElement* ElementFor(int32_t itemIndex) const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Layout();
    void Send(std::vector<int32_t> options, bool detached);
    void ClearChoice();

    std::shared_ptr<State> _popupState;
    std::vector<ChooseItemElementState> _baseItemStates;
    std::vector<ChooseItemElementState> _filterItemStates;
    ChooseItemElement* _currentElement = nullptr;
    int32_t _currentItemIndex = -1;
    Id _currentItemId = Id::Invalid;
};

}  // namespace Game::StageEventPopups

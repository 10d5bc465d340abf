#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/tables/stage_events/alchemist_config.h"
#include "kit/ui/ui_behavior_extensions.h"
#include "navigation/popup/base_popup.h"
#include "run/entities/selection/selection_token.h"
#include "run/mode/ports/alchemist_popups.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
}

namespace Game::StageEventPopups {

class MergeItemIconElement;
class MergeItemElement;

// What one place of the merge ring shows: a material slot (its index, what it asks for, the item
// placed in it) or the result (index -1).
struct MergeItemElementState {
    int32_t index = -1;
    Config::AlchemistIngredientRecord ingredientRecord;
    SelectionToken selectionToken = SelectionToken::Empty;
    std::function<void(const MergeItemElementState&)> onClickItem;
    bool isResultItem = false;

    static MergeItemElementState Slot(Config::AlchemistIngredientRecord record, int32_t index,
                                      SelectionToken token,
                                      std::function<void(const MergeItemElementState&)> onClickItem);
    static MergeItemElementState Result(Config::AlchemistIngredientRecord record,
                                        std::function<void(const MergeItemElementState&)> onClickItem);
};

// One place of the ring: the icon, the markers of an empty slot (a lock for a named item it
// needs, "add" and a selection ring for any fitting item) and the ready highlight.
class MergeItemElement : public Quendar::Core::Utils::UIElement {
public:
    using State = MergeItemElementState;
    struct Settings {
        MergeItemIconElement* itemIconElement = nullptr;
        platform::GameObject* highlight = nullptr;
        platform::GameObject* lockedObject = nullptr;
        platform::GameObject* addObject = nullptr;
        platform::GameObject* swapObject = nullptr;
        platform::GameObject* selectionObject = nullptr;
        platform::Button* btnInfo = nullptr;
    };
    Settings settings;

    platform::Task<> InitializeAsync();
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnClickItem(int32_t index, Id itemId, int32_t rank);
    void OnClickInfo();
    // The icon stays upright however the slot is turned on the ring.
    void ResetRotationItem();
    const State& ElementState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupItemState();
    State _state;
};

// The ring: slots at radius 333 from the top clockwise, connectors at 433 halfway between, the
// ornament turning and the ready effects while every slot is filled.
class CircleControl : public platform::Component {
public:
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kSlotRadius = 333;
    static constexpr float kConnectorRadius = 433;
    static constexpr float kTurnSeconds = 12;

    std::vector<MergeItemElement*> items;
    std::vector<platform::RectTransform*> details;
    platform::RectTransform* center = nullptr;
    MergeItemElement* centerItemElement = nullptr;
    platform::RectTransform* circleDetail = nullptr;
    platform::RectTransform* bgDetail = nullptr;

    void Initialize();
    void OnShow(int32_t itemAmount, bool activeEffect);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// One alchemist recipe: its result in the ring's centre, a slot per material, its name and price
// and the merge button. A tap on a slot asks the service for a material; merge asks it to merge.
// It has no motion of its own but the ring's ornament.
class MergeItemPopup : public Navigation::Popup::BasePopup {
public:
    using State = MergeItemPopupState;
    struct Settings {
        CircleControl* circleControl = nullptr;
        platform::Text* itemNameText = nullptr;
        platform::Text* noticeText = nullptr;
        platform::Button* btnHide = nullptr;
        platform::Button* btnMerge = nullptr;
        platform::Button* btnInfoItem = nullptr;
        platform::Button* btnInventory = nullptr;
        Widgets::CurrencyElement* currencyElement = nullptr;
    };
    Settings settings;

    static constexpr const char* kFreeFallback = "Free";

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::MergeItem;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;

    void OnClickMerge();
    void OnClickInfoItem();
    void OnClickInfoItem(const MergeItemElementState& element);
    void OnClickSelectMaterial(const MergeItemElementState& element);
    static bool IsReady(const std::vector<SelectionToken>& tokens);

    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupUI();
    std::shared_ptr<State> _state;
};

}  // namespace Game::StageEventPopups

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/advance_button.h"
#include "platform/delegate.h"
#include "platform/math/color.h"
#include "platform/tween/tween.h"
#include "widgets/base/i_ui_collection_element.h"
#include "widgets/icon_grid.h"
#include "widgets/icon_row_collection.h"
#include "widgets/item_icon_element.h"

namespace platform {
class Image;
}

namespace Game {
class IItemHoldingController;
}

namespace Game::StageEventPopups {

class ChooseItemElement;

// An icon of the item chooser: the plain icon's state, whether it is marked, whether it can be
// chosen, who hears a tap on it and who hears a long press. Equal as the icon state and these four
// (the tap by delegate identity, the holding controller by address).
class ChooseItemElementState : public Widgets::ItemIconElementState {
public:
    using OnChooseItem = platform::Delegate<ChooseItemElement*>;

    ChooseItemElementState() = default;
    ChooseItemElementState(int32_t index, Id id, int32_t rank, int32_t amount, bool isShowRanking,
                           ClickCallback onClickIcon, bool isSelected, bool isSelectable,
                           OnChooseItem onChooseItem, IItemHoldingController* itemHolding);

    bool isSelected = false;
    bool isSelectable = false;
    OnChooseItem onChooseItem;
    IItemHoldingController* itemHolding = nullptr;

    friend bool operator==(const ChooseItemElementState& a, const ChooseItemElementState& b);
};

// One icon of the chooser's grid, the hold processor of its press button. The grid hands it its
// own state type, so the marks, the selectability and the holding controller travel with each icon
// (a plain icon grid would copy only the icon's part).
class ChooseItemElement : public Widgets::ItemIconElement,
                          public Widgets::IUICollectionElement<ChooseItemElementState>,
                          public Quendar::Core::Utils::IAdvanceButtonHoldingProcessor {
public:
    using ElementState = ChooseItemElementState;
    static constexpr platform::Color Clear{1, 1, 1, 0};
    static constexpr float kSelectionScaleDuration = 0.2f;
    static constexpr float kSelectionFadeDuration = 0.15f;

    struct ChooseSettings {
        platform::Image* selectedObject = nullptr;
        platform::Ease curveShowSelection = platform::Ease::OutBack;
    };
    ChooseSettings choose;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // A plain icon state: drawn as a plain icon, no choice state kept.
    platform::Task<> SetupAsync(Widgets::ItemIconElementState state,
                                platform::CancellationToken token) override;
    // The icon drawn in the background; the mark, the shade and the hold processor at once.
    platform::Task<> SetupAsync(ChooseItemElementState state, platform::CancellationToken token) override;
    platform::Task<> Show(platform::CancellationToken token) override;
    platform::Task<> Hide(platform::CancellationToken token) override;

    void OnClickIcon() override;
    // Only a negative progress counts: the press button's word that a hold has ended.
    void OnHolding(float holdingProgress) override;
    // The mark's motion, on unscaled time.
    void ShowSelection(bool show);

    bool IsSelectable() const noexcept { return _elementState && _elementState->isSelectable; }
    const std::optional<ChooseItemElementState>& ElementStateOf() const noexcept { return _elementState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::optional<ChooseItemElementState> _elementState;
};

// A row of the chooser's grid.
class ChooseItemCollection : public Widgets::IconRowCollection<ChooseItemElementState, ChooseItemElement> {
public:
    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The chooser's scrolling grid of icons: rows recycled on the virtual list, each icon carrying
// its whole chooser state.
class ChooseItemContainer : public Widgets::IconGrid<ChooseItemElementState, ChooseItemCollection> {
public:
    // Completes at once: back to the top, the empty look, the rows rebuilt.
    void Setup(std::vector<ChooseItemElementState> states, bool isShowMotion);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::StageEventPopups

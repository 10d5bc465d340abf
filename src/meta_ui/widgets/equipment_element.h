#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "config/types/equipment_types.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "kit/ui/tooltip_types.h"
#include "meta/equipment/equipments_api.h"
#include "platform/delegate.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_element.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::MetaUI::Widgets {

using RetentionLayer::EquipmentRarity;
using RetentionLayer::EquipmentType;
using RetentionLayer::Progressions::Equipments::EquipmentFlag;
using RetentionLayer::Progressions::Equipments::EquipmentModel;

// One card: which piece, where it sits in the screen's list, its type and display flags, and the
// callbacks of a tap (index, guid, the card's rectangle) and of the tooltip's hide. Equal by
// everything but the tap callback.
class EquipmentElementState {
public:
    using ItemClickedCallback = platform::Delegate<int32_t, int32_t, platform::RectTransform*>;
    using HideTooltipCallback = platform::Delegate<>;

    EquipmentElementState() = default;
    // The type is the model's (None for the empty model or a config id without a row).
    EquipmentElementState(int32_t elementIndex, EquipmentModel model, ItemClickedCallback onItemClicked,
                          HideTooltipCallback onHideTooltip);
    EquipmentElementState(int32_t elementIndex, EquipmentModel model, EquipmentFlag uiTag,
                          ItemClickedCallback onItemClicked, HideTooltipCallback onHideTooltip);
    EquipmentElementState(int32_t elementIndex, EquipmentModel model, EquipmentType equipmentType,
                          EquipmentFlag uiTag, ItemClickedCallback onItemClicked,
                          HideTooltipCallback onHideTooltip);
    // Offered or granted equipment: no guid (−1), the id's main id and its second element as rarity
    // (None when the id has none).
    EquipmentElementState(int32_t elementIndex, const Resource& resource, EquipmentFlag uiTag,
                          ItemClickedCallback onItemClicked, HideTooltipCallback onHideTooltip);

    int32_t _elementIndex = 0;
    EquipmentModel equipmentModel;
    EquipmentType equipmentType = EquipmentType::None;
    EquipmentFlag uiTag = EquipmentFlag::None;

    void OnItemClicked(platform::RectTransform* rect) const;
    void OnHideTooltip() const;
    bool HasClick() const noexcept { return static_cast<bool>(_onItemClicked); }

    // The rarity takes part too: a card whose piece ascended looks different.
    friend bool operator==(const EquipmentElementState& a, const EquipmentElementState& b);
    size_t Hash() const;

private:
    ItemClickedCallback _onItemClicked;
    HideTooltipCallback _onHideTooltip;
};

// The square card of a piece of equipment: rarity frame, type badge, item icon (or its type's
// symbol), "+rank" within the tier, tier-S mark, up to five status tags, and a darkening.
class EquipmentElement : public platform::Component,
                         public Game::Widgets::IUICollectionElement<EquipmentElementState>,
                         public Quendar::Core::Utils::ITooltipProcessor {
public:
    using State = EquipmentElementState;
    static constexpr platform::Color BaseDarkenColor{0, 0, 0, 0.5f};
    static constexpr platform::Color TickDarkenColor{0.03f, 0.15f, 0.007f, 0.7f};
    static constexpr float kIconSize = 156;

    struct Settings {
        platform::CanvasGroup* alphaContent = nullptr;
        platform::RectTransform* rectContent = nullptr;
        platform::GameObject* rectTierS = nullptr;
        platform::GameObject* rectRarityRank = nullptr;
        platform::GameObject* rectTagSelected = nullptr;
        platform::GameObject* rectTagPower = nullptr;
        platform::GameObject* rectTagAscend = nullptr;
        platform::GameObject* rectTagTick = nullptr;
        platform::GameObject* rectTagLock = nullptr;
        platform::Image* imageBaseDarken = nullptr;
        platform::Image* imageTypeDarken = nullptr;
        platform::Image* imageRarity = nullptr;
        platform::Image* imageType = nullptr;
        platform::Image* imageIcon = nullptr;
        platform::Image* imageRarityTier = nullptr;
        platform::Text* textRarityRank = nullptr;
        platform::Button* btnOnClick = nullptr;
    };
    Settings settings;

    // Darkening off, the button bound once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Tags, darkening and tier-S mark at once; completes when every picture and the rank's
    // material have loaded (a failed load is logged and leaves the old one).
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    void OnClick();
    // −1 before the first set-up.
    int32_t GetGuid() const;
    void SetActiveDarken(bool isActive);
    void SetInteractable(bool isInteractable);

    platform::RectTransform* RectTransform() override { return settings.rectContent; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::RequiredClickOutsideObject;
    }
    using Game::Widgets::IUICollectionElement<EquipmentElementState>::Hide;
    void Hide() override;

    const std::optional<State>& state() const noexcept { return _state; }
    bool IsDarkened() const noexcept { return darken_; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupTypeAsync(std::string address, uint64_t setup);
    platform::Task<> SetupRarityAscend(Rarity rarity, int32_t rank, platform::CancellationToken token);
    platform::Task<> SetupIconAsync(std::string address, bool isSymbol, Rarity rarity, uint64_t setup);

    std::optional<State> _state;
    bool darken_ = false;
    bool bound_ = false;
    uint64_t setups_ = 0;
};

}  // namespace Game::MetaUI::Widgets

#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "config/values/resource.h"
#include "core/result.h"
#include "kit/ui/tooltip_types.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_element_highlight.h"
#include "widgets/base/i_ui_collection_element.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {

// One resource of a grid and the two callbacks of its tap. Shared by reference between the grid
// and its rows, never compared by value and never merged.
class EconomyElementState {
public:
    using OnClickCallback =
        platform::Delegate<int32_t, Resource, Quendar::Core::Utils::ITooltipProcessor*, IElementHighlight*>;
    using HideTooltipCallback = platform::Delegate<>;

    // The rules' resource information opens on a tap and closes on the tooltip's hide.
    EconomyElementState(int32_t index, Resource resource);
    EconomyElementState(int32_t index, Resource resource, OnClickCallback onClick,
                        HideTooltipCallback hideTooltip);
    // A screen's cells may carry more (the mail's claimed tick).
    virtual ~EconomyElementState() = default;
    EconomyElementState(const EconomyElementState&) = default;
    EconomyElementState& operator=(const EconomyElementState&) = default;

    int32_t index = 0;
    Resource resource;

    void OnClick(Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
                 IElementHighlight* highlight) const;
    void HideTooltip() const;
    const OnClickCallback& onClick() const noexcept { return _onClick; }

private:
    OnClickCallback _onClick;
    HideTooltipCallback _hideTooltip;
};
using EconomyElementStatePtr = std::shared_ptr<const EconomyElementState>;

// One resource on its rarity frame: the amount as a plain number, or for equipment its type
// badge, tier-S mark and "+level" tag. A tap reports the element as its own tooltip anchor.
class EconomyElement : public platform::Component,
                       public IUICollectionElement<EconomyElementStatePtr>,
                       public Quendar::Core::Utils::ITooltipProcessor,
                       public IElementHighlight {
public:
    using State = EconomyElementState;

    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Image* imageRarity = nullptr;
        platform::Image* imageIcon = nullptr;
        platform::Text* textValue = nullptr;
        platform::GameObject* rectEquipment = nullptr;
        platform::Image* imageEquipmentType = nullptr;
        platform::Image* imageEquipmentTypeDarken = nullptr;
        platform::Image* imageEquipmentTierS = nullptr;
        platform::Image* imageEquipmentRarity = nullptr;
        platform::Text* textEquipmentRarity = nullptr;
        platform::Button* btnOnClick = nullptr;
        platform::GameObject* tickObject = nullptr;
    };
    Settings settings;

    // Binds the button once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // Texts and visibility at once; completes when every picture has loaded (a failed load is
    // logged and leaves the picture as it was).
    platform::Task<> SetupAsync(EconomyElementStatePtr state,
                                platform::CancellationToken cancellationToken) override;
    // A cell may hand more to the callback (itself as its highlight).
    virtual void OnClick();
    void ActiveTick(bool isActive);

    // As a tooltip anchor: its own rectangle; a press outside it closes the tooltip.
    platform::RectTransform* RectTransform() override;
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::RequiredClickOutsideObject;
    }
    using IUICollectionElement<EconomyElementStatePtr>::Hide;
    void Hide() override;
    // The element has no highlight look of its own.
    void Activate(bool isImmediate) override { (void)isImmediate; }
    void Deactivate() override {}

    const EconomyElementStatePtr& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool IsEquipment() const;

    EconomyElementStatePtr _state;
    bool bound_ = false;
};

}  // namespace Game::Widgets

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "kit/ui/tooltip_types.h"
#include "platform/delegate.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "widgets/base/i_ui_collection_element.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class UIEffect;
}  // namespace platform

namespace Game::Widgets {

// One reward icon of a popping row: the resource and its two tooltip callbacks. Equal by concrete
// type and resource kind (the amount and the callbacks take no part); adding keeps the left
// state whole, so a merged list shows each resource with the amount of its first appearance.
class ItemWorldIconElementState {
public:
    using OnClicked =
        platform::Delegate<platform::Vector3, Resource, Quendar::Core::Utils::ITooltipProcessor*>;
    using OnHideTooltip = platform::Delegate<>;

    ItemWorldIconElementState() = default;
    ItemWorldIconElementState(Resource resource, OnClicked onClicked = {}, OnHideTooltip onHideTooltip = {});
    virtual ~ItemWorldIconElementState() = default;
    ItemWorldIconElementState(const ItemWorldIconElementState&) = default;
    ItemWorldIconElementState& operator=(const ItemWorldIconElementState&) = default;

    Resource resource;
    OnClicked onClicked;
    OnHideTooltip onHideTooltip;

    friend bool operator==(const ItemWorldIconElementState& a, const ItemWorldIconElementState& b);
    size_t Hash() const;
    // A copy of `a`; states of different resources log "invalid item state" first.
    friend ItemWorldIconElementState operator+(const ItemWorldIconElementState& a,
                                               const ItemWorldIconElementState& b);
    friend ItemWorldIconElementState operator-(const ItemWorldIconElementState& a,
                                               const ItemWorldIconElementState& b);
};

// A currency reward with its shortened amount on a fixed frame; it pops in and opens a tooltip
// on tap. Other resource kinds keep the pictures they had.
class ItemWorldIconElement : public platform::Component,
                             public IUICollectionElement<ItemWorldIconElementState>,
                             public Quendar::Core::Utils::ITooltipProcessor {
public:
    using State = ItemWorldIconElementState;
    static constexpr float kFadeDuration = 0.4f;
    static constexpr float kGrowDuration = 0.5f;
    static constexpr float kDarkenIntensity = 0.25f;

    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        // The growth's easing (Hermite keys); none eases out-back.
        std::vector<platform::CurveKey> curveDoShow;
        platform::UIEffect* toneEffect = nullptr;
        platform::Image* imageRarity = nullptr;
        platform::Image* imageIcon = nullptr;
        platform::Text* textValue = nullptr;
        platform::Button* btnOnClick = nullptr;
    };
    Settings settings;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    platform::Task<> SetupCurrency(int32_t currencyId, platform::CancellationToken cancellationToken);
    // Fades in at once and grows after `delay`; taps are taken only once grown.
    void OnShowMotion(float delay, bool isShow);
    void SetTextValue(int32_t value);
    void OnClickItem();
    void SetGrayScale(bool isGrayScale);
    void SetDarken(bool isDarken);

    platform::RectTransform* RectTransform() override { return settings.rectContent; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::Normal;
    }
    using IUICollectionElement<ItemWorldIconElementState>::Hide;
    void Hide() override;

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    bool bound_ = false;
};

}  // namespace Game::Widgets

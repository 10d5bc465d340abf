/*
 * Declares a currency display that works both as an element of a UI collection and as the source
 * of its own tooltip. The state carries the data and the two callbacks; Settings carries the scene
 * parts. On a tap the element passes itself to the click callback under both tooltip interfaces,
 * so the receiver can ask it for its position, its turn-off rule and whether a point lies inside
 * it.
 */
#pragma once

#include <memory>
#include <string>

#include "config/tables/meta/goods_state.h"
#include "config/values/resource.h"
#include "kit/ui/tooltip_types.h"
#include "platform/delegate.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "widgets/base/i_ui_collection_element.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {

// What one element shows and whom it tells. The defaulted equality includes both delegates, so two
// states with the same amount but different callbacks are unequal.
struct CurrencyElementState {
    using OnClickTooltip = platform::Delegate<Resource, Quendar::Core::Utils::ITooltipProcessor*,
                                              Quendar::Core::Utils::ITooltipPointerProcessor*>;
    Resource resource;
    GoodsState currencyState = GoodsState::CanBuy;
    OnClickTooltip onClickTooltip;
    platform::Delegate<> onHideTooltip;

    void OnClickCurrency(Quendar::Core::Utils::ITooltipProcessor* processor,
                         Quendar::Core::Utils::ITooltipPointerProcessor* pointer) const {
        onClickTooltip(resource, processor, pointer);
    }
    void OnHideTooltip() const { onHideTooltip(); }
    friend bool operator==(const CurrencyElementState&, const CurrencyElementState&) = default;
};

// A resource amount with its icon, red when it cannot be bought, with a tooltip on tap.
class CurrencyElement : public platform::Component,
                        public IUICollectionElement<CurrencyElementState>,
                        public Quendar::Core::Utils::ITooltipProcessor,
                        public Quendar::Core::Utils::ITooltipPointerProcessor {
public:
    using State = CurrencyElementState;

    // Scene parts held as plain pointers, which the element does not own. Each may be null, and
    // the methods that use one check it first.
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::Button* btnOnclick = nullptr;
        platform::Text* textValue = nullptr;
        platform::Image* imageIcon = nullptr;
    };
    Settings settings;

    // Binds the click once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken) override;
    // The amount, then the icon at 256; the task is the icon's load.
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    // Shortened with one decimal, "#FF5752" unless CanBuy, then "#FFFCDC".
    void UpdateValue(int32_t value, GoodsState state);
    // Call it after the amount is set, because setting the text again replaces the prefix.
    void AddPrefix(const std::string& prefix);
    // Colours the text by the affordability given at the last SetupAsync, or as CanBuy before the
    // first one.
    void SetTextValue(const std::string& text);
    void SetTextValue(const std::string& text, const std::string& hexColor);
    void OnClick();

    // The icon's rect, not the whole content's, or null without an icon. InSideObject tests the
    // larger rectContent instead.
    platform::RectTransform* RectTransform() override;
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::SelfAndOtherObject;
    }
    void Hide() override;
    // The collection's hide motion stays reachable beside the tooltip's Hide.
    using IUICollectionElement<CurrencyElementState>::Hide;
    bool InSideObject(platform::Vector2 point) override;

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    static std::string ColorFor(GoodsState state);
    State _state;
    // Set once the click listener is added. Clone leaves it false, because a copy has a button of
    // its own to bind.
    bool bound_ = false;
};

}  // namespace Game::Widgets

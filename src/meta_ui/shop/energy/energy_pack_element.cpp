/*
 * Draws one energy pack from a State and passes its buy tap on. InitializeAsync wires the button,
 * SetupAsync stores a state and redraws from it, and a tap reads that stored state, so the pack id
 * and callback used are those of the latest setup. The element buys nothing and does not lower its
 * own count; a purchase becomes visible when a new state is set up.
 */
#include "meta_ui/shop/energy/energy_pack_element.h"

#include <utility>
#include <vector>

#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/currency_element.h"
#include "widgets/economy_element.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Shop {

EnergyPackElement::State EnergyPackElement::State::BuyPack(const State& state) {
    // Works on a copy, so the caller's state stays as it was: 4 left gives 3 with the goods state
    // kept, 1 left gives 0 and OutOfStock. The cost is not looked up again for the next purchase.
    State next = state;
    next.remainingPackage = state.remainingPackage - 1;
    if (next.remainingPackage <= 0) next.energyGood = state.energyGood.WithState(GoodsState::OutOfStock);
    return next;
}

platform::Task<Quendar::Core::Result<>> EnergyPackElement::InitializeAsync(
    platform::CancellationToken token) {
    if (settings.button)
        Quendar::Core::Utils::UIUtils::Inject(*settings.button, this, [this] { OnClickBuy(); });
    if (platform::IsAlive(settings.economyElement))
        (void)co_await settings.economyElement->InitializeAsync(token);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> EnergyPackElement::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    // Refers into the member, because the parameter has been moved from by this point.
    const auto& goods = _state.energyGood;
    std::vector<platform::Task<>> started;
    if (platform::IsAlive(settings.economyElement))
        started.push_back(settings.economyElement->SetupAsync(
            std::make_shared<::Game::Widgets::EconomyElementState>(0, goods.item), token));
    // The free pack shows no count.
    if (!(goods.cost == Resource::Free) && settings.textPackage)
        settings.textPackage->SetText(::Game::Widgets::UIUtils::FormattedAvailabilityNumber(
            _state.remainingPackage, goods.quantity, goods.goodsState == GoodsState::CanBuy));
    if (platform::IsAlive(settings.currencyElement)) {
        ::Game::Widgets::CurrencyElementState price;
        price.resource = goods.GetFinalCost();
        price.currencyState = goods.goodsState;
        started.push_back(settings.currencyElement->SetupAsync(std::move(price), token));
    }
    SetupGoodsState();
    co_await platform::WhenAll(std::move(started));
}

void EnergyPackElement::OnClickBuy() {
    // Before the first SetupAsync the callback is empty, and calling an empty std::function
    // throws.
    if (_state.onClickBuy) _state.onClickBuy(_state.packIndex);
}

void EnergyPackElement::SetupGoodsState() {
    // Each part is set for both outcomes, so an element set up again with a pack in stock loses
    // its sold-out look.
    const bool soldOut = _state.energyGood.goodsState == GoodsState::OutOfStock;
    if (settings.uiEffect) settings.uiEffect->SetToneIntensity(soldOut ? 1.0f : 0.0f);
    if (settings.rectSoldOut) settings.rectSoldOut->SetActive(soldOut);
    if (settings.iconNoti) settings.iconNoti->SetActive(!soldOut);
}

std::shared_ptr<platform::Component> EnergyPackElement::Clone() const {
    auto copy = std::make_shared<EnergyPackElement>();
    // The state is left at its default, so a clone has no buy callback until its own SetupAsync.
    // The copied pointers still name the source's components until RemapReferences runs.
    copy->settings = settings;
    return copy;
}

void EnergyPackElement::RemapReferences(const platform::CloneMap& map) {
    // A pointer added to Settings needs its line here too, or the clone would go on driving the
    // source's component.
    settings.economyElement = map.MapComponent(settings.economyElement);
    settings.textPackage = map.MapComponent(settings.textPackage);
    settings.button = map.MapComponent(settings.button);
    settings.currencyElement = map.MapComponent(settings.currencyElement);
    settings.rectSoldOut = map.Map(settings.rectSoldOut);
    settings.iconNoti = map.Map(settings.iconNoti);
    settings.uiEffect = map.MapComponent(settings.uiEffect);
}

}  // namespace Game::MetaUI::Shop

/*
 * Draws a row of daily offers onto a fixed set of cards and carries a tap on a card through to the
 * purchase. The row turns each offer that has a card into a card state holding a callback with the
 * offer's index. A buy tap runs that callback, which asks the exchanger to do the purchase and
 * then sets up only the tapped card from the exchanger's current goods. Cards hold no purchase
 * logic: what they show comes from the last state they were given, so a change in the goods
 * appears only after another set-up.
 */
#include "meta_ui/shop/tabs/container_daily_equipment.h"

#include <string>
#include <utility>

#include "meta/equipment/equipment_operations.h"
#include "meta_ui/shop/tabs/tab_parts.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/base/ui_operations.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Shop {
namespace {

using TabParts::ShowPart;
using TabParts::Toast;

}  // namespace

// ---- a card ----

platform::Task<Quendar::Core::Result<>> DailyEquipmentPackElement::InitializeAsync(
    platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Started detached: the card does not wait for the equipment element, and a failure there is
    // only logged. The result returned to the caller is that of the base initialisation alone.
    if (platform::IsAlive(equipmentElement))
        platform::LogFailures(
            ::Game::Widgets::UIOperations::DropResult(equipmentElement->InitializeAsync(linked.Token())))
            .Forget();
    co_return co_await BasePackElement::InitializeAsync(std::move(token));
}

platform::Task<> DailyEquipmentPackElement::SetupAsync(std::shared_ptr<BasePackElement::State> state,
                                                       platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Stored before the cast below, so a state of the plain base type still answers the buy
    // button.
    _state = state;
    if (platform::IsAlive(settings.currencyElement)) settings.currencyElement->gameObject().SetActive(true);
    if (platform::IsAlive(settings.textTitleBtnBuy)) settings.textTitleBtnBuy->gameObject().SetActive(false);
    // Becomes null for a plain base state, which also drops the previous offer. OnClickEquipment
    // then shows a toast instead of previewing a stale piece.
    _equipmentState = std::dynamic_pointer_cast<State>(state);
    if (!_equipmentState) co_return;
    ShowPart(saleObject, _equipmentState->saleOff > 0);
    if (platform::IsAlive(textValueSale)) textValueSale->SetText(std::to_string(_equipmentState->saleOff));
    auto* soldOut = platform::IsAlive(settings.btnSoldOut) ? &settings.btnSoldOut->gameObject() : nullptr;
    auto* equipment = platform::IsAlive(equipmentElement) ? &equipmentElement->gameObject() : nullptr;
    // A sold-out card returns before any child set-up is queued, so the price and equipment
    // elements keep their last content. The other branch must switch both parts back, because the
    // same card is reused for later offers.
    if (_equipmentState->goodsState == GoodsState::OutOfStock) {
        ShowPart(equipment, false);
        ShowPart(soldOut, true);
        co_return;
    }
    ShowPart(soldOut, false);
    ShowPart(equipment, true);
    std::vector<platform::Task<>> setups;
    if (platform::IsAlive(settings.currencyElement)) {
        // The price is always drawn affordable: the exchanger decides at the tap.
        ::Game::Widgets::CurrencyElement::State price;
        price.resource = _equipmentState->cost;
        price.currencyState = GoodsState::CanBuy;
        setups.push_back(settings.currencyElement->SetupAsync(std::move(price), linked.Token()));
    }
    if (equipment) {
        ::Game::MetaUI::Widgets::EquipmentElementState card(
            _equipmentState->packIndex, _equipmentState->equipment,
            RetentionLayer::Progressions::Equipments::EquipmentFlag::None,
            [this](int32_t idx, int32_t guid, platform::RectTransform* rect) {
                OnClickEquipment(idx, guid, rect);
            },
            {});
        setups.push_back(equipmentElement->SetupAsync(std::move(card), linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

void DailyEquipmentPackElement::OnClickBuy() {
    if (_state) _state->OnClickBuy();
}

void DailyEquipmentPackElement::OnClickSoldOut() {
    Toast(kSoldOut);
}

void DailyEquipmentPackElement::OnClickEquipment(int32_t, int32_t, platform::RectTransform*) {
    if (!_equipmentState) {
        Toast(kNoEquipment);
        return;
    }
    RetentionLayer::Progressions::Equipments::Operations::ShowEquipmentInfoPreview(
        _equipmentState->equipment);
}

// The copied pointers still lead to the source's parts until RemapReferences runs. Neither state
// is copied, so a clone has no offer until its own SetupAsync.
std::shared_ptr<platform::Component> DailyEquipmentPackElement::Clone() const {
    auto copy = std::make_shared<DailyEquipmentPackElement>();
    copy->settings = settings;
    copy->equipmentElement = equipmentElement;
    copy->saleObject = saleObject;
    copy->textValueSale = textValueSale;
    return copy;
}

void DailyEquipmentPackElement::RemapReferences(const platform::CloneMap& map) {
    BasePackElement::RemapReferences(map);
    equipmentElement = map.MapComponent(equipmentElement);
    saleObject = saleObject ? map.Map(saleObject) : nullptr;
    textValueSale = map.MapComponent(textValueSale);
}

// ---- the row ----

platform::Task<Quendar::Core::Result<>> ContainerDailyEquipment::InitializeAsync(
    platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> inits;
    for (auto* card : dailyPackElements)
        if (platform::IsAlive(card))
            inits.push_back(::Game::Widgets::UIOperations::DropResult(card->InitializeAsync(linked.Token())));
    // Waits for the cards, but their results were dropped above, so an error result from a card
    // still ends in Ok here.
    co_await platform::WhenAll(std::move(inits));
    co_return Quendar::Core::Result<>::Ok();
}

// Takes the discounted price from the offer and passes 0 as the sale value. An offer of 99 with a
// discount of 0.3 is drawn at 70 with its badge hidden.
std::shared_ptr<DailyEquipmentPackElement::State> ContainerDailyEquipment::MakeState(
    const std::vector<Goods<Resource>>& goods, size_t index) {
    const auto& offer = goods[index];
    // The sale badge is never shown here: a discount only lowers the price.
    return std::make_shared<DailyEquipmentPackElement::State>(
        static_cast<int32_t>(index),
        [this](int32_t packIndex) { platform::LogFailures(OnClickPack(packIndex)).Forget(); },
        offer.GetFinalCost(), offer.item, offer.goodsState, 0);
}

platform::Task<> ContainerDailyEquipment::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // A static empty list gives the reference below something lasting to bind to when there is no
    // controller; every card is then hidden.
    static const std::vector<Goods<Resource>> kNone;
    const auto& goods = _state.Controller ? _state.Controller->goods() : kNone;
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < dailyPackElements.size(); ++i) {
        auto* card = dailyPackElements[i];
        if (!platform::IsAlive(card)) continue;
        // Cards beyond the offers are hidden, and offers beyond the cards are never drawn. With
        // six cards, two offers hide four cards, and eight offers leave the last two out.
        if (i >= goods.size()) {
            card->gameObject().SetActive(false);
            continue;
        }
        card->gameObject().SetActive(true);
        setups.push_back(card->SetupAsync(MakeState(goods, i), linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

platform::Task<> ContainerDailyEquipment::OnClickPack(int32_t packIndex) {
    // The local copy keeps the exchanger alive across the await, when the row may be destroyed or
    // set up with another one.
    auto controller = _state.Controller;
    if (!controller) co_return;
    // The purchase runs on when the shop is left; the row may be gone when it ends.
    const std::weak_ptr<platform::Component> alive = weak_from_this();
    auto result = co_await controller->ExchangeAsync(packIndex, {});
    // Handled before the liveness check because it touches no member: the error is toasted even if
    // the row has gone.
    if (result.IsErr()) {
        Toast(result.Message.value_or(""));
        co_return;
    }
    if (alive.expired()) co_return;
    // Read again after the await so that the card gets the state the purchase left behind. The
    // list may have changed length meanwhile, hence the bounds check against both goods and cards.
    const auto& goods = controller->goods();
    const auto index = static_cast<size_t>(packIndex);
    if (packIndex < 0 || index >= goods.size() || index >= dailyPackElements.size()) co_return;
    auto* card = dailyPackElements[index];
    if (platform::IsAlive(card)) co_await card->SetupAsync(MakeState(goods, index), {});
}

std::shared_ptr<platform::Component> ContainerDailyEquipment::Clone() const {
    auto copy = std::make_shared<ContainerDailyEquipment>();
    copy->dailyPackElements = dailyPackElements;
    return copy;
}

void ContainerDailyEquipment::RemapReferences(const platform::CloneMap& map) {
    for (auto*& card : dailyPackElements) card = map.MapComponent(card);
}

}  // namespace Game::MetaUI::Shop

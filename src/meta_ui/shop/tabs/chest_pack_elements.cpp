/*
 * Fills the shop's chest cards from a chest controller and passes their clicks back to it. Each
 * card binds its buttons in InitializeAsync, and SetupAsync then stores a state whose controller
 * supplies the texts, prices and counts. The click handlers read that stored state when pressed,
 * so a new set-up redirects the buttons without binding them again. Rolls, rerolls and the
 * information button all end in controller calls; the cards keep no wallet of their own. Cloning
 * copies widget pointers, which RemapReferences then turns to the clone's own widgets.
 */
#include "meta_ui/shop/tabs/chest_pack_elements.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "meta/economy/inventories_api.h"
#include "meta_ui/shop/model/equipment_chest_gacha_controller.h"
#include "meta_ui/shop/tabs/tab_parts.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/color_utils.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Shop {
namespace {

using TabParts::RectOf;
using TabParts::ShowPart;
using TabParts::Toast;

using Quendar::Core::Utils::UIUtils;
using Wallet = RetentionLayer::Economy::Inventories::API;

const std::string& ModifierHex(TokenModifierType type) {
    return ::Game::Widgets::ColorUtils::HexColorByModifierType().at(type);
}

// Price and token are taken by value because a coroutine's reference parameters could dangle once
// the caller's expression ends.
platform::Task<> SetupChestPrice(::Game::Widgets::CurrencyElement* element, Resource price, GoodsState state,
                                 platform::CancellationToken token) {
    if (!platform::IsAlive(element)) co_return;
    ::Game::Widgets::CurrencyElement::State shown;
    shown.resource = std::move(price);
    shown.currencyState = state;
    co_await element->SetupAsync(std::move(shown), std::move(token));
}

// Compares amounts alone, so both arguments must be the same resource. An exact match is enough: 5
// owned against a price of 5 gives CanBuy, 4 gives CannotAfford.
GoodsState PriceState(const Resource& owned, const Resource& price) {
    return owned.amount < price.amount ? GoodsState::CannotAfford : GoodsState::CanBuy;
}

}  // namespace

// ---- the base ----

void BaseChestPackElement::State::OnClickInfo() const {
    if (GachaController) GachaController->OnClickInfo();
}

platform::Task<Quendar::Core::Result<>> BaseChestPackElement::InitializeAsync(platform::CancellationToken) {
    if (btnInfo) UIUtils::Inject(*btnInfo, this, [this] { OnClickInfo(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> BaseChestPackElement::SetupAsync(std::shared_ptr<State> state, platform::CancellationToken) {
    _state = std::move(state);
    co_return;
}

void BaseChestPackElement::OnClickInfo() {
    if (_state) _state->OnClickInfo();
}

// The state is left out on purpose of the copy: a clone starts with none, and its click handlers
// do nothing until its own SetupAsync.
void BaseChestPackElement::CopyTo(BaseChestPackElement& copy) const {
    copy.btnInfo = btnInfo;
}

void BaseChestPackElement::RemapReferences(const platform::CloneMap& map) {
    btnInfo = map.MapComponent(btnInfo);
}

// ---- the wide card ----

platform::Task<Quendar::Core::Result<>> HorizontalChestPackElement::InitializeAsync(
    platform::CancellationToken token) {
    if (btnGet) UIUtils::Inject(*btnGet, this, [this] { OnClickGet1(); });
    if (btnGets) UIUtils::Inject(*btnGets, this, [this] { OnClickGet10(); });
    co_return co_await BaseChestPackElement::InitializeAsync(std::move(token));
}

platform::Task<> HorizontalChestPackElement::SetupAsync(std::shared_ptr<State> state,
                                                        platform::CancellationToken token) {
    // Taken before the state is moved into the base call below; reading it afterwards would find a
    // null pointer. Holding it here also keeps the controller alive until every set-up has
    // finished.
    auto controller = state ? state->GachaController : nullptr;
    // Either the caller's cancellation or the card's destruction stops the set-ups. The source
    // stays in this coroutine until WhenAll returns.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    setups.push_back(BaseChestPackElement::SetupAsync(std::move(state), linked.Token()));
    // Without a controller the new state is still stored, but texts and prices keep what they
    // showed before.
    if (controller) {
        // Two pity lines at most: a card has no room for more.
        const auto& description = controller->Description();
        std::string lines;
        for (size_t i = 0; i < std::min<size_t>(description.size(), 2); ++i)
            lines += (i ? "\n" : "") + description[i];
        if (platform::IsAlive(textDescription)) textDescription->SetText(lines);
        if (platform::IsAlive(textBtnGet)) textBtnGet->SetText(kGetOne);
        if (platform::IsAlive(textBtnGets)) textBtnGets->SetText(kGetTen);
        // A copy, because its amount is overwritten with the wallet's balance: this display shows
        // the stock, not a price. It is therefore passed as CanBuy, even at a balance of zero.
        Resource key = controller->MainCost();
        key.amount = Wallet::GetResource(key.type, key.id);
        setups.push_back(SetupChestPrice(currentResource, key, GoodsState::CanBuy, linked.Token()));
        const auto& costs = controller->Costs();
        const Resource& owned = controller->Currency();
        // The first cost belongs to the single roll, the second to the roll of ten, and each is
        // judged by itself. With 9 owned and costs of 1 and 10, the first shows CanBuy and the
        // second CannotAfford. A missing cost leaves its display untouched.
        if (!costs.empty())
            setups.push_back(
                SetupChestPrice(resourceGet, costs[0], PriceState(owned, costs[0]), linked.Token()));
        if (costs.size() > 1)
            setups.push_back(
                SetupChestPrice(resourceGets, costs[1], PriceState(owned, costs[1]), linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

// Affordability is not checked here; the request goes to the controller whatever the price display
// says. The task runs detached, with failures logged, and gets the card's destruction token.
void HorizontalChestPackElement::OnClickGet1() {
    if (_state && _state->GachaController)
        platform::LogFailures(_state->GachaController->GachaAsync(1, true, GetDestroyCancellationToken()))
            .Forget();
}

void HorizontalChestPackElement::OnClickGet10() {
    if (_state && _state->GachaController)
        platform::LogFailures(_state->GachaController->GachaAsync(10, true, GetDestroyCancellationToken()))
            .Forget();
}

std::shared_ptr<platform::Component> HorizontalChestPackElement::Clone() const {
    auto copy = std::make_shared<HorizontalChestPackElement>();
    CopyTo(*copy);
    copy->textDescription = textDescription;
    copy->textBtnGet = textBtnGet;
    copy->textBtnGets = textBtnGets;
    copy->resourceGet = resourceGet;
    copy->resourceGets = resourceGets;
    copy->btnGet = btnGet;
    copy->btnGets = btnGets;
    copy->currentResource = currentResource;
    return copy;
}

void HorizontalChestPackElement::RemapReferences(const platform::CloneMap& map) {
    BaseChestPackElement::RemapReferences(map);
    textDescription = map.MapComponent(textDescription);
    textBtnGet = map.MapComponent(textBtnGet);
    textBtnGets = map.MapComponent(textBtnGets);
    resourceGet = map.MapComponent(resourceGet);
    resourceGets = map.MapComponent(resourceGets);
    btnGet = map.MapComponent(btnGet);
    btnGets = map.MapComponent(btnGets);
    currentResource = map.MapComponent(currentResource);
}

// ---- the tall card ----

platform::Task<Quendar::Core::Result<>> VerticalChestPackElement::InitializeAsync(
    platform::CancellationToken token) {
    if (btnBuy) UIUtils::Inject(*btnBuy, this, [this] { OnClickBuy(); });
    // OnClickWatch returns a task, so the click has to start it detached and log its failures.
    if (btnWatch)
        UIUtils::Inject(*btnWatch, this, [this] { platform::LogFailures(OnClickWatch()).Forget(); });
    co_return co_await BaseChestPackElement::InitializeAsync(std::move(token));
}

platform::Task<> VerticalChestPackElement::SetupAsync(std::shared_ptr<State> state,
                                                      platform::CancellationToken token) {
    auto controller = state ? state->GachaController : nullptr;
    // Must come before SetupAdWatchTime and SetupDescriptions, which read the controller through
    // the stored state.
    _state = std::move(state);
    if (!controller) co_return;
    const int32_t owned = controller->Currency().amount;
    const auto& costs = controller->Costs();
    const Resource price = costs.empty() ? Resource() : costs[0];
    const int32_t p = price.amount;
    const std::string& colour =
        ModifierHex(owned < p ? TokenModifierType::Decrease : TokenModifierType::Increase);
    // How many chests one press asks for, kept for OnClickBuy. With 37 owned at a price of 5 it is
    // 7; 80 owned gives 16, cut to 10; 3 owned gives 0, raised to 1, so the button still requests
    // one chest. The test on p avoids dividing by zero.
    _maxGachaCount = std::clamp(p > 0 ? owned / p : 0, 1, kMaxGachaCount);
    if (platform::IsAlive(textCurrency))
        textCurrency->SetText("<" + colour + ">" + std::to_string(owned) + "</color>/" + std::to_string(p));
    // Undoes an earlier TemporarySetFreeCost.
    ShowPart(costObject, true);
    ShowPart(freeObject, false);
    SetupAdWatchTime();
    SetupDescriptions();
    // The icon is the only awaited step and comes last, so the texts and rows are already in place
    // while it loads.
    if (platform::IsAlive(imageIconCurrency))
        co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            imageIconCurrency, ResourceUtils::Economy::GetIconEconomy(price, Size::X256), std::move(token));
}

// Depends only on the stored state, so it can be called alone to update the advert button without
// a whole set-up.
void VerticalChestPackElement::SetupAdWatchTime() {
    const auto& controller = _state ? _state->GachaController : nullptr;
    if (!controller) return;
    const bool canReroll = controller->CanReroll();
    if (platform::IsAlive(effectBtnWatch)) effectBtnWatch->SetToneIntensity(canReroll ? 0.0f : 1.0f);
    const std::string& colour =
        ModifierHex(canReroll ? TokenModifierType::Increase : TokenModifierType::Decrease);
    if (platform::IsAlive(textRerollTimes))
        textRerollTimes->SetText("(<" + colour + ">" + std::to_string(controller->CurrentRerollTimes()) +
                                 "</color>/" + std::to_string(controller->MaxRerollTimes()) + ")");
}

void VerticalChestPackElement::SetupDescriptions() {
    const auto& controller = _state ? _state->GachaController : nullptr;
    if (!controller) return;
    const auto& description = controller->Description();
    // Lines beyond the card's rows are dropped, and the shown ones stay centred.
    const size_t n = std::min(description.size(), descriptionStyles.size());
    // Offset of the first row, chosen so that the block is centred on zero. Two lines give (2 * 56
    // + 8) / 2 - 28 = 32, and the step of 64 puts the second at -32; one line sits at 0.
    // Converting n to float before subtracting keeps an empty list from wrapping around as
    // unsigned.
    float y = (static_cast<float>(n) * kLineHeight + (static_cast<float>(n) - 1) * kLineSpacing) * 0.5f -
              kLineHeight * 0.5f;
    for (size_t j = 0; j < descriptionStyles.size(); ++j) {
        auto& style = descriptionStyles[j];
        if (!style.rect) continue;
        // Hides rows that an earlier, longer description may have left visible.
        if (j >= n) {
            style.rect->gameObject().SetActive(false);
            continue;
        }
        style.rect->gameObject().SetActive(true);
        style.rect->SetAnchoredPosition({0, y});
        if (platform::IsAlive(style.textDes)) style.textDes->SetText(description[j]);
        y -= kLineHeight + kLineSpacing;
    }
}

void VerticalChestPackElement::OnClickBuy() {
    // Uses the count from the last set-up, so a changed wallet alters it only once SetupAsync runs
    // again.
    if (_state && _state->GachaController)
        platform::LogFailures(
            _state->GachaController->GachaAsync(_maxGachaCount, true, GetDestroyCancellationToken()))
            .Forget();
}

platform::Task<> VerticalChestPackElement::OnClickWatch() {
    // Its own shared pointer, since a set-up during the reroll may replace the stored state.
    auto controller = _state ? _state->GachaController : nullptr;
    if (!controller) co_return;
    // Asked again at the click, because the button's tone only reflects the moment it was last
    // set.
    if (!controller->CanReroll()) {
        Toast(kBackTomorrow);
        co_return;
    }
    auto result = co_await controller->RerollAsync(GetDestroyCancellationToken());
    // Only an error is reported here, as an empty text if it carries no message.
    if (result.IsErr()) Toast(result.Message.value_or(""));
}

// Null when the button is missing or destroyed, so callers must check the result.
platform::RectTransform* VerticalChestPackElement::GetRectButton() const {
    return platform::IsAlive(btnBuy) ? platform::AsRect(&btnBuy->gameObject()) : nullptr;
}

// Swaps the visible part only; the price text and the chest count stay as they were.
void VerticalChestPackElement::TemporarySetFreeCost() {
    ShowPart(freeObject, true);
    ShowPart(costObject, false);
}

// The chest count is not copied, so a clone starts at 1 until it is set up. The rows are copied
// into a separate vector, though their pointers still name the source's widgets until remapped.
std::shared_ptr<platform::Component> VerticalChestPackElement::Clone() const {
    auto copy = std::make_shared<VerticalChestPackElement>();
    CopyTo(*copy);
    copy->btnBuy = btnBuy;
    copy->btnWatch = btnWatch;
    copy->effectBtnWatch = effectBtnWatch;
    copy->textRerollTimes = textRerollTimes;
    copy->freeObject = freeObject;
    copy->costObject = costObject;
    copy->textCurrency = textCurrency;
    copy->imageIconCurrency = imageIconCurrency;
    copy->descriptionStyles = descriptionStyles;
    return copy;
}

void VerticalChestPackElement::RemapReferences(const platform::CloneMap& map) {
    BaseChestPackElement::RemapReferences(map);
    btnBuy = map.MapComponent(btnBuy);
    btnWatch = map.MapComponent(btnWatch);
    effectBtnWatch = map.MapComponent(effectBtnWatch);
    textRerollTimes = map.MapComponent(textRerollTimes);
    // These are plain game objects rather than components, so they go through Map, with null
    // handled here.
    freeObject = freeObject ? map.Map(freeObject) : nullptr;
    costObject = costObject ? map.Map(costObject) : nullptr;
    textCurrency = map.MapComponent(textCurrency);
    imageIconCurrency = map.MapComponent(imageIconCurrency);
    // By reference, so that the clone's own rows are changed and not a temporary copy.
    for (auto& style : descriptionStyles) {
        style.rect = RectOf(map, style.rect);
        style.textDes = map.MapComponent(style.textDes);
    }
}

}  // namespace Game::MetaUI::Shop

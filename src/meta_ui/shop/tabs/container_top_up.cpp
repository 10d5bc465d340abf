/*
 * Fills the gold and diamond rows of the top-up tab and sends each card's tap back to the service
 * its goods came from. SetupAsync turns a service's goods into card states, PackCollection pairs
 * those states with its cards by position, and a card's tap returns through the callback in its
 * state to ExchangeAndReport, which toasts a refusal. The tab listens for resource grants as well:
 * SetupAsync registers it, Hide and OnDestroy unregister it. Since InitializeAsync calls Hide, it
 * has to run before SetupAsync, or the registration is lost.
 */
#include "meta_ui/shop/tabs/container_top_up.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/shop/model/top_up_model.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/base/ui_operations.h"
#include "widgets/currency_element.h"

namespace Game::MetaUI::Shop {
namespace {

using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using ItemStates = std::vector<std::shared_ptr<BasePackElement::State>>;

void TopUpTabToast(const std::string& text) {
    if (ToastNotification::IsInstalled())
        ToastNotification::Show(IToastNotification::State(text, 0.5f, ToastStyle::Box));
}

// Guards against null only; PackCollection below tests its cards with IsAlive instead, because it
// calls them directly.
template <class T>
void SetActive(T* part, bool active) {
    if (part) part->gameObject().SetActive(active);
}

// A buy's refusal as a toast: its message, or "Invalid" without one.
platform::Task<> ExchangeAndReport(std::shared_ptr<IExchanger<Resource>> service, int32_t index,
                                   platform::CancellationToken token) {
    // The service and index are held by value in the coroutine, so they last through the await
    // even if the tab's state is replaced meanwhile.
    const auto result = co_await service->ExchangeAsync(index, token);
    if (result.IsErr())
        TopUpTabToast(result.Message && !result.Message->empty() ? *result.Message
                                                                 : ContainerTopUp::kInvalid);
}

}  // namespace

// ---- a card ----

platform::Task<Quendar::Core::Result<>> TopUpPackElement::InitializeAsync(platform::CancellationToken token) {
    // Only the advert card wires this button, and it ends in the same OnClickBuy as a store pack;
    // the purchase callback in the state makes the difference.
    if (isPackAds && btnWatchAds)
        Quendar::Core::Utils::UIUtils::Inject(*btnWatchAds, this, [this] { OnClickBuy(); });
    co_return co_await BasePackElement::InitializeAsync(token);
}

// Fills the parts special to top-up cards, then lets the base finish. A state of another type
// skips the block and gets the base set-up alone.
platform::Task<> TopUpPackElement::SetupAsync(std::shared_ptr<BasePackElement::State> state,
                                              platform::CancellationToken token) {
    if (auto own = std::dynamic_pointer_cast<State>(state)) {
        if (textAmount) textAmount->SetText(std::to_string(own->reward.amount));
        SetupBonus(own->bonus);
        // The State constructor sets cost to Free, so for states built that way isPackAds alone
        // picks the branch.
        if (isPackAds && own->cost == Resource::Free) {
            SetActive(settings.btnBuy, false);
            SetActive(btnWatchAds, true);
            // The countdown needs both a pack that cannot be bought and time left. Diamond states
            // pass 0 for the time, so they would take the other branch.
            if (own->goodsState != GoodsState::CanBuy && own->timeToNextAds > 0) {
                SetActive(timerDaily, true);
                // One is added to the remaining time: a wait of 30 starts the timer with 31, so
                // the refresh does not come before the wait is over.
                if (timerDaily)
                    timerDaily->StartTime(0, own->timeToNextAds + 1, [this] { OnDailyRefresh(); });
            } else {
                SetActive(timerDaily, false);
            }
        } else {
            SetActive(settings.btnBuy, true);
            SetupCost(own->onClickTitle, own->cost);
        }
    }
    // The state is moved away here, so everything read from it has to come earlier.
    co_await BasePackElement::SetupAsync(std::move(state), token);
}

// Negative means no badge, zero shows the word from kFree, and a positive value follows the
// prefix: 20 ends in "+20".
void TopUpPackElement::SetupBonus(int32_t value) {
    if (value < 0) {
        SetActive(rectBonus, false);
        return;
    }
    SetActive(rectBonus, true);
    if (textBonus) textBonus->SetText(value == 0 ? std::string(kFree) : kBonusPrefix + std::to_string(value));
}

// The store's text wins over the resource price. Each branch sets both parts, so a card that is
// set up again does not keep the other branch's display.
void TopUpPackElement::SetupCost(const std::string& titleCost, const Resource& cost) {
    if (!titleCost.empty()) {
        if (settings.textTitleBtnBuy) settings.textTitleBtnBuy->SetText(titleCost);
        SetActive(settings.textTitleBtnBuy, true);
        SetActive(settings.currencyElement, false);
        return;
    }
    SetActive(settings.textTitleBtnBuy, false);
    SetActive(settings.currencyElement, true);
    if (settings.currencyElement) {
        ::Game::Widgets::CurrencyElementState currency;
        currency.resource = cost;
        currency.currencyState = GoodsState::CanBuy;
        // Not awaited, and given an empty token: SetupCost is synchronous, and a failure goes to
        // the log instead of the caller.
        platform::LogFailures(settings.currencyElement->SetupAsync(std::move(currency), {})).Forget();
    }
}

void TopUpPackElement::OnClickSoldOut() {
    TopUpTabToast(kSoldOut);
}

void TopUpPackElement::OnClickBuy() {
    // A tap on a card that has no state yet does nothing.
    if (_state) _state->OnClickBuy();
}

// Only the countdown goes away here. A fresh goods state reaches the card through another
// SetupAsync, such as the one UpdateDailyTopup starts.
void TopUpPackElement::OnDailyRefresh() {
    SetActive(timerDaily, false);
}

// The copied pointers still aim at the source card's parts until RemapReferences runs. The state
// is left out, so a copy needs its own SetupAsync.
std::shared_ptr<platform::Component> TopUpPackElement::Clone() const {
    auto copy = std::make_shared<TopUpPackElement>();
    copy->settings = settings;
    copy->isPackAds = isPackAds;
    copy->btnWatchAds = btnWatchAds;
    copy->timerDaily = timerDaily;
    copy->textAmount = textAmount;
    copy->rectBonus = rectBonus;
    copy->textBonus = textBonus;
    return copy;
}

void TopUpPackElement::RemapReferences(const platform::CloneMap& map) {
    BasePackElement::RemapReferences(map);
    btnWatchAds = map.MapComponent(btnWatchAds);
    timerDaily = map.MapComponent(timerDaily);
    textAmount = map.MapComponent(textAmount);
    // The rectangle is mapped through its game object and read back from the mapped one.
    if (rectBonus) rectBonus = platform::AsRect(map.Map(&rectBonus->gameObject()));
    textBonus = map.MapComponent(textBonus);
}

// ---- a row ----

platform::Task<Quendar::Core::Result<>> PackCollection::InitializeAsync(platform::CancellationToken token) {
    // Each card starts on its own and its result is dropped, so the Ok below does not mean that
    // every card succeeded or has finished.
    for (BasePackElement* pack : packs)
        if (platform::IsAlive(pack))
            platform::LogFailures(::Game::Widgets::UIOperations::DropResult(pack->InitializeAsync(token)))
                .Forget();
    co_return Quendar::Core::Result<>::Ok();
}

// Cards and items pair by index: with three cards and two items, cards 0 and 1 are filled and card
// 2 is switched off.
platform::Task<> PackCollection::SetupAsync(State state, platform::CancellationToken token) {
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < packs.size(); ++i) {
        BasePackElement* pack = packs[i];
        // A dead card still uses up its index, so its item is skipped and not moved to the next
        // card.
        if (!platform::IsAlive(pack)) continue;
        if (i < state.Items.size()) {
            pack->gameObject().SetActive(true);
            setups.push_back(pack->SetupAsync(state.Items[i], token));
        } else {
            pack->gameObject().SetActive(false);
        }
    }
    // The set-ups run side by side, and the row is ready when the last one is.
    co_await platform::WhenAll(std::move(setups));
}

std::shared_ptr<platform::Component> PackCollection::Clone() const {
    auto copy = std::make_shared<PackCollection>();
    copy->packs = packs;
    return copy;
}

void PackCollection::RemapReferences(const platform::CloneMap& map) {
    // The reference to the pointer lets the loop replace each entry in place.
    for (auto*& pack : packs) pack = map.MapComponent(pack);
}

// ---- the tab ----

platform::Task<Quendar::Core::Result<>> ContainerTopUp::InitializeAsync(platform::CancellationToken token) {
    Hide();
    gameObject().SetActive(false);
    if (goldPacks)
        platform::LogFailures(::Game::Widgets::UIOperations::DropResult(goldPacks->InitializeAsync(token)))
            .Forget();
    if (diamondPacks)
        platform::LogFailures(::Game::Widgets::UIOperations::DropResult(diamondPacks->InitializeAsync(token)))
            .Forget();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ContainerTopUp::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    ItemStates diamonds;
    ItemStates gold;
    // Without an operation or a service the lists stay empty, and the rows then switch all their
    // cards off.
    if (const auto& topUp = _state.TopUpOperationOperation) {
        if (topUp->DiamondPackService()) diamonds = GetStateDiamond(*topUp->DiamondPackService());
        if (topUp->GoldPackService()) gold = GetStateGold(*topUp->GoldPackService());
    }
    // Show does not register, so a tab that was hidden needs another SetupAsync before it hears of
    // grants again.
    Operations::RegisterGainingResourceListener(this);
    std::vector<platform::Task<>> setups;
    if (diamondPacks) setups.push_back(diamondPacks->SetupAsync({std::move(diamonds)}, token));
    if (goldPacks) setups.push_back(goldPacks->SetupAsync({std::move(gold)}, token));
    co_await platform::WhenAll(std::move(setups));
}

ItemStates ContainerTopUp::GetStateDiamond(const TopUpDiamondPackService& service) {
    ItemStates items;
    const auto& goods = service.goods();
    for (size_t i = 0; i < goods.size(); ++i) {
        // The position in goods serves as the pack index throughout: for the cost, the bonus and
        // later the exchange.
        const auto index = static_cast<int32_t>(i);
        items.push_back(std::make_shared<TopUpPackElement::State>(
            index, [this](int32_t pack) { OnClickBuyDiamondPack(pack); }, goods[i].item,
            service.GetStringCost(index), service.GetBonusPack(index), goods[i].goodsState, 0.0f));
    }
    return items;
}

ItemStates ContainerTopUp::GetStateGold(const TopUpGoldPackService& service) {
    ItemStates items;
    const auto& goods = service.goods();
    for (size_t i = 0; i < goods.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        items.push_back(std::make_shared<TopUpPackElement::State>(
            index, [this](int32_t pack) { OnClickBuyGoldPack(pack); }, goods[i].item,
            service.GetStringCost(index), service.GetBonusPack(index), goods[i].goodsState,
            service.GetTotalTimeToNextAds(index)));
    }
    return items;
}

void ContainerTopUp::OnClickBuyDiamondPack(int32_t packIndex) {
    // The service is looked up at the time of the tap, so a purchase uses the latest state. The
    // destroy token ties the exchange to the tab's life, not to its visibility.
    const auto& topUp = _state.TopUpOperationOperation;
    if (!topUp || !topUp->DiamondPackService()) return;
    platform::LogFailures(
        ExchangeAndReport(topUp->DiamondPackService(), packIndex, GetDestroyCancellationToken()))
        .Forget();
}

void ContainerTopUp::OnClickBuyGoldPack(int32_t packIndex) {
    const auto& topUp = _state.TopUpOperationOperation;
    if (!topUp || !topUp->GoldPackService()) return;
    platform::LogFailures(
        ExchangeAndReport(topUp->GoldPackService(), packIndex, GetDestroyCancellationToken()))
        .Forget();
}

// Reads the gold goods again and runs the row's set-up without waiting for it. The grant
// registration is left as it is.
void ContainerTopUp::UpdateDailyTopup() {
    const auto& topUp = _state.TopUpOperationOperation;
    if (!goldPacks || !topUp || !topUp->GoldPackService()) return;
    platform::LogFailures(
        goldPacks->SetupAsync({GetStateGold(*topUp->GoldPackService())}, GetDestroyCancellationToken()))
        .Forget();
}

platform::RectTransform* ContainerTopUp::Container() {
    return platform::AsRect(&gameObject());
}

void ContainerTopUp::Show() {
    gameObject().SetActive(true);
    if (alphaContent) {
        // Tweens left from an earlier Show are killed first, otherwise they would go on writing
        // over the start values set below.
        platform::Tweens::Kill(alphaContent);
        alphaContent->SetAlpha(0);
        platform::Tweens::Fade(alphaContent, 1, 0.1f);
    }
    if (rectContent) {
        rectContent->gameObject().SetActive(true);
        platform::Tweens::Kill(rectContent);
        // The content starts 150 units below its place and rises to it in 0.3, while the fade is
        // done after 0.1.
        rectContent->SetAnchoredPosition({0, -150});
        platform::Tweens::AnchorPos(rectContent, {0, 0}, 0.3f)->SetEase(platform::Ease::OutCirc);
    }
}

// Takes effect at once, without an exit motion. It also runs from InitializeAsync, before any
// registration was made.
void ContainerTopUp::Hide() {
    Operations::UnregisterGainingResourceListener(this);
    if (rectContent) rectContent->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

// Accepts grants under every key; the key is not looked at.
bool ContainerTopUp::CanClaimProfitsImmediately(const std::string&) {
    return true;
}

void ContainerTopUp::OnDestroy() {
    // Registration passes a plain pointer to this tab, so it must be withdrawn before the object
    // goes, also when Hide was never called.
    Operations::UnregisterGainingResourceListener(this);
}

std::shared_ptr<platform::Component> ContainerTopUp::Clone() const {
    // Neither the state nor the grant registration passes to the copy; it gets both from its own
    // SetupAsync.
    auto copy = std::make_shared<ContainerTopUp>();
    copy->alphaContent = alphaContent;
    copy->rectContent = rectContent;
    copy->goldPacks = goldPacks;
    copy->diamondPacks = diamondPacks;
    return copy;
}

void ContainerTopUp::RemapReferences(const platform::CloneMap& map) {
    alphaContent = map.MapComponent(alphaContent);
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    goldPacks = map.MapComponent(goldPacks);
    diamondPacks = map.MapComponent(diamondPacks);
}

}  // namespace Game::MetaUI::Shop

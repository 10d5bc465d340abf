/*
 * Runs a chest opening from the price check to the result popup, on static state shared by the
 * whole shop. GachaAsync stores the request, has CanGacha compare the wallet with the record's
 * price, and then rolls, grants and spends in one synchronous step. When some keys are owned but
 * too few, CanGacha shows an exchange offer instead and refuses; a confirmed exchange later comes
 * back through ExchangeCallback, which opens the chests itself. The remaining functions compute
 * the pity countdowns and ask the shop view to redraw, with a toast when there is no view.
 */
#include "meta_ui/shop/model/equipment_chest_operations.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

#include "config/loader/loader.h"
#include "kit/ui/ui_utils.h"
#include "meta/economy/counters.h"
#include "meta/economy/inventories_api.h"
#include "meta/gacha/gacha_manager.h"
#include "meta/progression/analytics_api.h"
#include "meta/quests/quest_systems_api.h"
#include "meta_ui/shop/states/economy_popup_states.h"
#include "meta_ui/shop/states/equipment_chest_popup_states.h"
#include "platform/console.h"
#include "platform/localization/composite_format.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/shop_view.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Shop {
namespace {

using Quendar::Core::Result;
using Wallet = RetentionLayer::Economy::Inventories::API;
using Banners = RetentionLayer::GachaSystems::EquipmentChestBanners;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Views = GameSystem::Port<GameSystem::IViewController>;

void ChestToast(const std::string& text, float duration = 0.5f, ToastStyle style = ToastStyle::Box) {
    if (ToastNotification::IsInstalled())
        ToastNotification::Show(IToastNotification::State(text, duration, style));
}

// Looks up by type and id; the amount in the argument plays no part.
int32_t OwnedOf(const Resource& kind) {
    return Wallet::GetResource(kind.type, kind.id);
}

Resource TimesCount(const Resource& unit, int64_t count) {
    // Multiplied in 64 bits and then clamped: 10 times 300 gives 3000, while 3,000,000 times 1000
    // would exceed an int32_t and becomes 2147483647.
    const int64_t amount = count * unit.amount;
    return Resource(unit.type, unit.id,
                    static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX)));
}

// The shop view when one is obtainable; nothing otherwise (a failure to load it included).
platform::Task<IShopView*> ObtainShopView(std::shared_ptr<GameSystem::IView>& holder,
                                          platform::CancellationToken token) {
    if (!Views::IsInstalled()) co_return nullptr;
    holder = co_await Views::Get().GetViewAsync(GameSystem::ViewIndex::Shop, true, token);
    // The caller's holder shares ownership of the view, so the raw pointer is good for as long as
    // the holder keeps it. The cast gives null for an empty holder or for a view that is not a
    // shop view.
    co_return dynamic_cast<IShopView*>(holder.get());
}

// Takes no token, because the results are already granted and their popup does not depend on the
// caller's lifetime.
platform::Task<> ShowResultPopup(std::shared_ptr<GachaResultPopupState> state) {
    if (!Popups::IsInstalled()) co_return;
    platform::CancellationToken none;
    co_await Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::GachaResult, std::move(state), none);
}

platform::Task<> ShowExchangeOffer(std::shared_ptr<EconomyExchangePopupState> state,
                                   platform::CancellationToken token) {
    if (!Popups::IsInstalled()) co_return;
    co_await Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::EconomyExchange, std::move(state), token);
}

}  // namespace

// ---- the key top-up offer ----

EquipmentChestOperations::ExchangeCostService::ExchangeCostService(Resource from, Resource to,
                                                                   std::function<void()> exchangeCallback)
    : _exchangeCallback(std::move(exchangeCallback)) {
    // Both goods cost nothing in themselves: the price of the exchange is the item of goods 0,
    // which ExchangeAsync spends directly.
    _goods.emplace_back(std::move(from), 1, Resource::Free, GoodsState::CanBuy, 0.0f);
    _goods.emplace_back(std::move(to), 1, Resource::Free, GoodsState::CanBuy, 0.0f);
}

bool EquipmentChestOperations::ExchangeCostService::CanExchange() const {
    const Resource& paid = _goods[0].item;
    return OwnedOf(paid) >= paid.amount;
}

platform::Task<Result<>> EquipmentChestOperations::ExchangeCostService::ExchangeAsync(
    int32_t, platform::CancellationToken token) {
    // Checked again at confirmation, since the wallet may have changed while the offer was on
    // screen.
    if (!CanExchange()) {
        ChestToast(kCannotExchange);
        co_return Result<>::Err(std::string(kCannotExchange));
    }
    // Spend and grant both happen before the first wait, so an interrupted popup cannot leave one
    // without the other.
    Wallet::Spend(_goods[0].item);
    Wallet::AddResource(_goods[1].item);
    ChestToast(kExchangeSuccessful, kExchangeToastDuration, ToastStyle::OneLine);
    // The callback may replace this offer: keep what it needs.
    auto callback = _exchangeCallback;
    if (Popups::IsInstalled())
        co_await Popups::Get().HidePopupAsync(GameSystem::PopupIndex::EconomyExchange, token);
    co_await platform::NextFrame(token);
    if (callback) callback();
    co_return Result<>::Ok();
}

// ---- openings ----

platform::Task<Result<>> EquipmentChestOperations::GachaAsync(ChestType chestType, int32_t id, int32_t count,
                                                              Resource cost, bool isSpendCost,
                                                              platform::CancellationToken token) {
    // Stored before the check, because CanGacha reads the cached chest type when it builds a
    // top-up request.
    _cacheIdSelection = id;
    _cacheCountGacha = count;
    _cacheChestType = chestType;
    if (isSpendCost) {
        auto canGacha = co_await CanGacha(id, count, cost, token);
        // A shown top-up offer also ends here with "Gacha failed": this call is over, and a
        // confirmed offer opens the chests later on its own.
        if (canGacha.IsErr() || !canGacha.Value) co_return Result<>::Err(std::string(kGachaFailed));
    }
    // Passes its own chestType and not the cached one, which another request may have overwritten
    // during the wait above.
    Gacha(chestType, id, count, cost, isSpendCost);
    co_return Result<>::Ok();
}

void EquipmentChestOperations::Gacha(int32_t id, int32_t count, const Resource& cost, bool isSpendCost) {
    Gacha(_cacheChestType, id, count, cost, isSpendCost);
}

void EquipmentChestOperations::Gacha(ChestType shownAs, int32_t id, int32_t count, const Resource& cost,
                                     bool isSpendCost) {
    // Looked up first, so that a missing record throws before anything is rolled, granted or
    // spent.
    const auto& record = Banners::Record(id);
    auto manager = GetGachaManager(id);
    std::vector<Resource> results;
    // A zero or negative count reserves nothing and skips the loop; the cast alone would turn a
    // negative count into a huge size.
    results.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t i = 0; i < count; ++i) results.push_back(manager->Gacha());
    Wallet::AddResources(results);
    if (isSpendCost) {
        // The cost argument merely picks the price, and the amount charged comes from the record.
        // A cost that does not equal mainCost is charged as subCost: at 300 per opening, 10
        // openings spend 3000.
        const Resource& unit = cost == record.mainCost ? record.mainCost : record.subCost;
        Wallet::Spend(TimesCount(unit, count));
    }
    // Taken before results is moved into the popup state below.
    const auto opened = static_cast<int32_t>(results.size());
    GameSystem::Operations::UserDataCollections::ChestOpened::CountEquipmentChestOpened(opened);
    RetentionLayer::QuestSystems::API::Trigger(RetentionLayer::QuestSystems::QuestUpdateFilter(
        RetentionLayer::QuestSystems::QuestType::CountEquipmentChestOpened, static_cast<float>(opened), {}));
    auto state = std::make_shared<GachaResultPopupState>(shownAs, std::move(results));
    // Detached, so the opening is complete without waiting for the popup, and a popup failure ends
    // in the log.
    platform::LogFailures(ShowResultPopup(std::move(state))).Forget();
    RetentionLayer::Analytics::API::OpenGacha(manager->GetBannerName(), count);
}

platform::Task<Result<bool>> EquipmentChestOperations::CanGacha(int32_t id, int32_t count, Resource cost,
                                                                platform::CancellationToken token) {
    const auto& record = Banners::Record(id);
    if (cost == record.mainCost) {
        const int32_t owned = OwnedOf(record.mainCost);
        // With no key at all the request is refused outright; the top-up is offered from one owned
        // key upwards.
        if (owned < 1) {
            ChestToast(kNotEnoughCurrency);
            co_return Result<bool>::ErrValue(false);
        }
        // Compared in 64 bits, so a large count cannot overflow the total price.
        if (static_cast<int64_t>(owned) >= static_cast<int64_t>(count) * record.mainCost.amount)
            co_return Result<bool>::Ok(true);
        // Keeps the division below from dividing by zero when the record's price is 0 or less.
        const int32_t perOpening = record.mainCost.amount > 0 ? record.mainCost.amount : 1;
        // With a price of 1 key, 10 openings and 3 keys owned, missing is 10 - 3 / 1 = 7; at a
        // subCost of 300 the offer then asks 2100 for 7 keys.
        const int32_t missing = count - owned / perOpening;
        Resource from = TimesCount(record.subCost, missing);
        Resource to(record.mainCost.type, record.mainCost.id, missing);
        const Request request{id, count, _cacheChestType};
        co_await ShowExchangePopup(request, missing, std::move(from), std::move(to), token);
        // Still a refusal, since the popup has been shown but not confirmed. Answering true here
        // would make GachaAsync open the chests without the keys.
        co_return Result<bool>::ErrValue(false);
    }
    // The alternative price has no top-up of its own: too little of it is a plain refusal.
    const int32_t owned = OwnedOf(record.subCost);
    if (static_cast<int64_t>(owned) < static_cast<int64_t>(count) * record.subCost.amount) {
        ChestToast(kNotEnoughCurrency);
        co_return Result<bool>::ErrValue(false);
    }
    co_return Result<bool>::Ok(true);
}

platform::Task<> EquipmentChestOperations::ShowExchangePopup(const Request& request, int32_t needAmount,
                                                             Resource from, Resource to,
                                                             platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    const auto& colours = ::Game::Widgets::ColorUtils::HexColorTextByAvailability();
    const std::string need = UIUtils::WithColor(std::to_string(needAmount), colours.at(false));
    // Formatted before from is moved into the service below. In the example of 7 missing keys the
    // text reads "You lack 7 to make a 10-open" and asks to spend 2100.
    const std::string price = UIUtils::WithColor(std::to_string(from.amount), colours.at(true));
    const platform::FormatArgument arguments[] = {need, static_cast<int64_t>(request.count), price};
    std::string text = platform::CompositeFormat(kTopUpText, arguments);
    // The offer keeps its own request: a later request must not take over its keys.
    const Request kept = request;
    // One offer is pending at a time, and a new one replaces the previous pointer here.
    _exchangeCostService = std::make_shared<ExchangeCostService>(std::move(from), std::move(to),
                                                                 [kept] { ExchangeCallback(kept); });
    auto state = std::make_shared<EconomyExchangePopupState>(std::move(text), _exchangeCostService);
    co_await platform::IgnoreCancellation(ShowExchangeOffer(std::move(state), token));
}

void EquipmentChestOperations::ExchangeCallback(const Request& request) {
    // The values of a default Request, meaning that nothing was asked for.
    if (request.id == -1 || request.count == -1) return;
    const auto& record = Banners::Record(request.id);
    if (static_cast<int64_t>(OwnedOf(record.mainCost)) <
        static_cast<int64_t>(request.count) * record.mainCost.amount) {
        ChestToast(kNotEnoughCurrency);
        return;
    }
    // Passing mainCost makes Gacha charge the keys. It has granted and spent by the time it
    // returns, so the refresh below is requested after the wallet has changed.
    Gacha(request.chestType, request.id, request.count, record.mainCost, true);
    platform::LogFailures(UpdateChestAsync({})).Forget();
}

// ---- banners and pity ----

std::shared_ptr<EquipmentChestOperations::GachaManager> EquipmentChestOperations::GetGachaManager(
    int32_t id) {
    // G2's one builder: a fresh pity system named "equipment_chest_banner_<id>" and a fresh roller.
    auto built = Banners::BuildShopBanner(id);
    // The kept object is overwritten in place, not replaced, so pointers handed out earlier go on
    // naming the current manager of this id.
    auto& kept = _gachaManagers[id];
    if (!kept) kept = std::make_shared<GachaManager>();
    *kept = *built;
    return kept;
}

std::vector<int32_t> EquipmentChestOperations::GetPityTrigger(int32_t id) {
    const auto& record = Banners::Record(id);
    std::vector<int32_t> result(record.pities.size(), 0);
    // Without presets there is nothing to count, and no manager is built or rebound.
    if (record.pities.empty()) return result;
    auto manager = GetGachaManager(id);
    for (const auto& [pityTimes, position] : manager->Pity().PityTriggers()) {
        const int32_t counter = manager->GetPityTrigger(position);
        const int32_t r = RetentionLayer::GachaSystems::PitySystem<int32_t>::Remainder(counter, pityTimes);
        // For pityTimes 10, a remainder of 3 gives 10 - 3 + 1 = 8, a remainder of 1 gives 10, and
        // 0 gives 1, since the next opening is then the guaranteed one. Positions outside the
        // preset list are ignored, and a preset without a trigger keeps its 0.
        if (position >= 0 && static_cast<size_t>(position) < result.size())
            result[static_cast<size_t>(position)] = r == 0 ? 1 : pityTimes - r + 1;
    }
    return result;
}

// ---- the shop's refresh ----

platform::Task<> EquipmentChestOperations::UpdateChestAsync(platform::CancellationToken token) {
    // Declared outside the if so that the view stays owned until the update call has returned.
    std::shared_ptr<GameSystem::IView> holder;
    if (auto* view = co_await ObtainShopView(holder, token))
        view->UpdateEquipmentChest();
    else
        ChestToast(kViewIsNull);
}

platform::Task<> EquipmentChestOperations::UpdateDaily(std::shared_ptr<IExchanger<Resource>> controller,
                                                       platform::CancellationToken token) {
    std::shared_ptr<GameSystem::IView> holder;
    if (auto* view = co_await ObtainShopView(holder, token))
        view->UpdateEquipmentDaily(std::move(controller));
    else
        ChestToast(kViewIsNull);
}

platform::Task<> EquipmentChestOperations::UpdateRateUp(platform::CancellationToken token) {
    std::shared_ptr<GameSystem::IView> holder;
    if (auto* view = co_await ObtainShopView(holder, token))
        view->UpdateRateUp();
    else
        ChestToast(kViewIsNull);
}

#ifndef CLAWRUN_RELEASE
// Puts the static state back to the initial values declared in the header; a static added there
// needs a line here, or it leaks from one test into the next.
void EquipmentChestOperations::ResetForTesting() {
    _gachaManagers.clear();
    _exchangeCostService.reset();
    _cacheIdSelection = -1;
    _cacheCountGacha = -1;
    _cacheChestType = ChestType::Limited;
}
#endif

}  // namespace Game::MetaUI::Shop

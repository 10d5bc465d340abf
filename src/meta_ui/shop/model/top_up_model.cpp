/*
 * Sells diamond and gold packs through the store and gives one gold pack for an advert in each
 * daily cycle. An index is turned into a product key and handed to the purchases API. The advert
 * path runs from the ad's callback to ClaimAdsGold, which records the watch, starts the cooldown,
 * adds the gold and redraws the shop; a timer listener later puts the entry back on sale. Both
 * callbacks check a weak life flag before they touch the service.
 */
#include "meta_ui/shop/model/top_up_model.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/iap_config.h"
#include "meta/adverts/ads_service.h"
#include "meta/economy/inventories_api.h"
#include "meta/offers/shops_api.h"
#include "meta/purchases/iaps_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/shop_view.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::MetaUI::Shop {
namespace {

using Quendar::Core::Result;
using Timer = RetentionLayer::Timers::Timer;
using Views = GameSystem::Port<GameSystem::IViewController>;
using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
constexpr const char* kTopUpIndexOutOfRange = "Index out of range";
constexpr const char* kTopUpViewIsNull = "View is null!";

void TopUpToast(const std::string& text) {
    if (ToastNotification::IsInstalled())
        ToastNotification::Show(IToastNotification::State(text, 0.5f, ToastStyle::Box));
}

// Product numbers start at 1 and have at least two digits: index 0 gives "01" and index 9 gives
// "10".
std::string KeyOf(const char* prefix, int32_t index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index + 1);
    return std::string(prefix) + digits;
}

// The store entry of a product: the first resource its record grants, shown as the amount. A key
// without a record, or a record that grants nothing, is logged and left out.
void AppendStoreEntry(std::vector<Goods<Resource>>& goods, const std::string& key) {
    const auto table = Config::Loader::IAPConfig();
    // A missing table is turned into an error result, so it takes the same path as an unknown key.
    const auto found = table ? table->Get(key) : Result<const Config::IAPRecord*>::Err(std::string());
    if (found.IsErr() || !found.Value || found.Value->economies.empty()) {
        platform::Console::Error("Product Id " + key + " not found");
        return;
    }
    goods.emplace_back(found.Value->economies.front(), -1, Resource::Free, GoodsState::CanBuy, 0.0f);
}

// Seconds left in the shop's daily cycle (zero without the cycle).
Quendar::Core::TickSpan TimeToDailyReset() {
    if (auto task = Timer::Instance().GetIntervalTask(RetentionLayer::Shops::API::TIMER_KEY))
        return task->interval - task->timeElapsed;
    return Quendar::Core::TickSpan::zero();
}

float SecondsOf(Quendar::Core::TickSpan span) {
    return std::chrono::duration<float>(span).count();
}

}  // namespace

// ---- diamonds ----

TopUpDiamondPackService::TopUpDiamondPackService() {
    for (int32_t i = 0; i < kPacks; ++i) AppendStoreEntry(_goods, GetRecordKey(i));
}

// Ok means that the purchase was handed over, not that it was paid for: the outcome of Buy is not
// looked at here.
platform::Task<Result<>> TopUpDiamondPackService::ExchangeAsync(int32_t index, platform::CancellationToken) {
    if (index < 0 || index >= static_cast<int32_t>(_goods.size()))
        co_return Result<>::Err(std::string(kTopUpIndexOutOfRange));
    RetentionLayer::IAPs::API::Buy(GetRecordKey(index));
    co_return Result<>::Ok();
}

std::string TopUpDiamondPackService::GetStringCost(int32_t packIndex) const {
    if (packIndex < 0 || packIndex >= static_cast<int32_t>(_goods.size())) return "";
    return RetentionLayer::IAPs::API::GetProductPrice(GetRecordKey(packIndex));
}

// Pack 0 and any index outside the list both give -1; index 2, for example, gives 500.
int32_t TopUpDiamondPackService::GetBonusPack(int32_t packIndex) const {
    static constexpr int32_t kBonus[] = {-1, 100, 500, 1500, 3000, 7000};
    if (packIndex < 0 || packIndex >= static_cast<int32_t>(_goods.size()) || packIndex >= kPacks) return -1;
    return kBonus[packIndex];
}

std::string TopUpDiamondPackService::GetRecordKey(int32_t index) {
    return KeyOf(kPrefix, index);
}

// ---- gold ----

const Resource TopUpGoldPackService::AdsGoldPack =
    Resource::Currency(RetentionLayer::CurrencyType::Gold, 4000);

Goods<Resource> TopUpGoldPackService::AdsEntry(GoodsState state) {
    return Goods<Resource>(AdsGoldPack, -1, Resource::Free, state, 0.0f);
}

// Entry 0 is the advert and entries 1 and 2 are store products, so the first product key used ends
// in "02".
TopUpGoldPackService::TopUpGoldPackService() {
    _adsService = Ads::Service::Create(kAdsDescriptionKey);
    const int32_t watched = RetentionLayer::Shops::API::GetCurrentWatchAdsForTopUpGoldPack();
    _goods.push_back(AdsEntry(watched < 1 ? GoodsState::CanBuy : GoodsState::OutOfStock));
    AppendStoreEntry(_goods, GetRecordKey(1));
    AppendStoreEntry(_goods, GetRecordKey(2));
    // The advert was already used in this cycle, so this new service needs its own listener to
    // reopen the entry.
    if (watched > 0) CooldownAds();
}

TopUpGoldPackService::~TopUpGoldPackService() = default;

platform::Task<Result<>> TopUpGoldPackService::ExchangeAsync(int32_t index, platform::CancellationToken) {
    if (index < 0 || index >= static_cast<int32_t>(_goods.size()))
        co_return Result<>::Err(std::string(kTopUpIndexOutOfRange));
    if (index != 0) {
        RetentionLayer::IAPs::API::Buy(GetRecordKey(index));
    } else if (_goods[0].goodsState != GoodsState::CanBuy) {
        // A used advert is answered with a toast, and the call still returns Ok.
        TopUpToast(kBackTomorrow);
    } else {
        // The ad can end after the service is gone, so the callback tests the flag before it uses
        // the raw this.
        std::weak_ptr<bool> alive = _alive;
        _adsService->Show([alive, this] {
            if (!alive.expired()) ClaimAdsGold();
        });
    }
    co_return Result<>::Ok();
}

std::string TopUpGoldPackService::GetStringCost(int32_t packIndex) const {
    if (packIndex < 0 || packIndex >= static_cast<int32_t>(_goods.size())) return "";
    return RetentionLayer::IAPs::API::GetProductPrice(GetRecordKey(packIndex));
}

int32_t TopUpGoldPackService::GetBonusPack(int32_t packIndex) const {
    return packIndex == 0 ? 0 : -1;
}

std::string TopUpGoldPackService::GetRecordKey(int32_t index) {
    return KeyOf(kPrefix, index);
}

float TopUpGoldPackService::GetTotalTimeToNextAds(int32_t packIndex) const {
    if (packIndex != 0) return 0;
    // One second more than the cooldown's delay: with 3600 seconds left the listener fires at 3601
    // and this countdown ends at 3602, when the entry is already back on sale.
    return SecondsOf(TimeToDailyReset()) + 2.0f;
}

void TopUpGoldPackService::ClaimAdsGold() {
    // The recorded watch is what the constructor reads, so a shop reopened in the same cycle shows
    // the entry as out of stock.
    RetentionLayer::Shops::API::WatchAdsForTopUpGoldPack();
    CooldownAds();
    RetentionLayer::Economy::Inventories::API::AddResource(AdsGoldPack);
    platform::CancellationToken none;
    // The reward display is not awaited; the gold has already been added by then.
    platform::LogFailures(Operations::ShowRewardsAsync(AdsGoldPack, nullptr, none)).Forget();
    UpdateDailyTopup(GoodsState::OutOfStock);
}

void TopUpGoldPackService::CooldownAds() {
    std::weak_ptr<bool> alive = _alive;
    // Fires one second after the shop's daily cycle ends, so that the reset comes first.
    Timer::Instance().RegisterListener(
        DAILY_ADS_KEY, RetentionLayer::Timers::TimeListenerParam(TimeToDailyReset() + std::chrono::seconds(1),
                                                                 [alive, this] {
                                                                     if (!alive.expired())
                                                                         UpdateDailyTopup(GoodsState::CanBuy);
                                                                 }));
}

void TopUpGoldPackService::UpdateDailyTopup(GoodsState goodsState) {
    if (_goods.empty())
        _goods.push_back(AdsEntry(goodsState));
    else
        _goods[0] = AdsEntry(goodsState);
    // The entry is changed before the redraw starts, so the view finds the new state.
    platform::LogFailures(UpdateDailyTopupAsync()).Forget();
}

// Uses no member, so it may finish after the service is gone. The holder keeps the view alive
// during the redraw; with no view controller or another kind of view, a toast is shown instead.
platform::Task<> TopUpGoldPackService::UpdateDailyTopupAsync() {
    std::shared_ptr<GameSystem::IView> holder;
    if (Views::IsInstalled()) {
        platform::CancellationToken none;
        holder = co_await Views::Get().GetViewAsync(GameSystem::ViewIndex::Shop, true, none);
    }
    if (auto* view = dynamic_cast<IShopView*>(holder.get()))
        view->UpdateDailyTopup();
    else
        TopUpToast(kTopUpViewIsNull);
}

void TopUpGoldPackService::Dispose() {
    // Drops the pending reopening. An advert still on screen is not stopped; its callback relies
    // on the life flag.
    Timer::Instance().UnregisterListener(DAILY_ADS_KEY);
}

// ---- the visit's model ----

ShopViewOperation::TopUp::TopUp()
    : _diamond(std::make_shared<TopUpDiamondPackService>()),
      _gold(std::make_shared<TopUpGoldPackService>()) {}

void ShopViewOperation::TopUp::Dispose() {
    // Only the gold service registers a timer listener, so the diamond service has nothing to
    // release here.
    if (_gold) _gold->Dispose();
}

}  // namespace Game::MetaUI::Shop

/*
 * Counts the adverts watched per chest type and for the gold top-up pack, starting over on each
 * later date, and grants bought top-ups. The shop half saves its record after each change and
 * resets it both at start and from a midnight task. The top-up half stores nothing: it listens to
 * purchase events, picks out its own keys and hands the goods of their table row to the resource
 * operations.
 */
#include "meta/offers/shops_api.h"

#include <utility>

#include "config/loader/loader.h"
#include "core/singletons/static_disposer.h"
#include "meta/offers/offer_time.h"
#include "meta/purchases/iaps_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/event.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"

namespace Game::RetentionLayer::Shops {
namespace {

using Timers::Timer;

// Raises if no record exists, so Initialize must come before the counters are read or raised.
Data& Live() {
    auto data = API::GetData();
    if (!data)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(API::kName) + " is not initialized");
    return *data;
}

}  // namespace

void Data::SetDefaultValue() {
    Version = 1;
    chestAdsAmounts.clear();
    // A new record starts at 1, while the daily reset sets 0, so the two must not be merged into
    // one helper.
    topUpGoldPackAdsAmount = 1;
    lastLoginDateTime = Timer::Instance().Now();
}

void API::Initialize() {
    InitializeRecord();
    CheckRefreshDaily();
}

void API::CheckRefreshDaily() {
    auto& timer = Timer::Instance();
    // Replaces the task of an earlier start. The new one begins with the time since midnight
    // elapsed, so its first cycle ends at the next midnight.
    timer.UnregisterIntervalTask(TIMER_KEY);
    const Quendar::Core::TickSpan day = std::chrono::hours(24);
    timer.RegisterIntervalTask(TIMER_KEY, std::make_shared<Timers::IntervalTask>(
                                              TIMER_KEY, day, [](Quendar::Core::TickSpan) {},
                                              [] { RefreshData(); }, Offers::SinceMidnight(timer.Now())));
    // Covers the days passed while closed; the task alone would wait for the next midnight.
    RefreshData();
}

void API::RefreshData() {
    auto& data = Live();
    const DateTime now = Timer::Instance().Now();
    // Compares dates, not times, and only forward: with 2 June stored, a clock on 1 June resets
    // nothing. The stored moment moves only with a reset, so despite its name it is not updated at
    // each login.
    if (data.lastLoginDateTime.Date() < now.Date()) {
        data.chestAdsAmounts.clear();
        data.topUpGoldPackAdsAmount = 0;
        data.lastLoginDateTime = now;
        Slot::Save();
    }
}

void API::WatchAdsWithChestType(ChestType chestType) {
    // The counter is stored under the enumerator's name, so renaming a chest type would leave its
    // old count behind.
    ++Live().chestAdsAmounts[platform::EnumName(chestType)];
    Slot::Save();
}

void API::WatchAdsForTopUpGoldPack() {
    ++Live().topUpGoldPackAdsAmount;
    Slot::Save();
}

// A read can write: a missing type is added as 0 and saved, which puts it in the stored record.
int32_t API::GetCurrentWatchAdsWithChestType(ChestType chestType) {
    auto& amounts = Live().chestAdsAmounts;
    const std::string key = platform::EnumName(chestType);
    const auto it = amounts.find(key);
    if (it != amounts.end()) return it->second;
    amounts[key] = 0;
    Slot::Save();
    return 0;
}

int32_t API::GetCurrentWatchAdsForTopUpGoldPack() {
    return Live().topUpGoldPackAdsAmount;
}

int32_t API::GetMaxWatchAds(ChestType chestType) {
    return chestType == ChestType::Gold || chestType == ChestType::Silver ? 3 : 0;
}

DateTime API::GetLastLoginDateTime() {
    return Live().lastLoginDateTime;
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    Slot::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::Shops

namespace Game::RetentionLayer::TopUps {
namespace {

platform::Subscription& Purchases() {
    static platform::Subscription subscription;
    return subscription;
}

// One function object for the whole run, so repeated starts register the same one.
const std::function<void(bool)>& Disposal() {
    static const std::function<void(bool)> disposal = [](bool) { API::Dispose(); };
    return disposal;
}

}  // namespace

// Assigning replaces the earlier subscription, so calling this again does not grant twice.
void API::Initialize() {
    Purchases() = IAPs::API::OnPurchase.Subscribe(&API::OnPurchase);
    Quendar::Core::StaticDisposer::Register(Disposal());
}

void API::Dispose() {
    Purchases().Dispose();
}

// Matches either prefix anywhere in the key; OnPurchase still needs a table row before it grants.
bool API::CanClaimResources(const std::string& key) {
    return key.find(DIAMOND_PACK_ADDRESS) != std::string::npos ||
           key.find(GOLD_PACK_ADDRESS) != std::string::npos;
}

void API::OnPurchase(const Quendar::Core::Result<std::string>& result) {
    // Failures are dropped silently here, since other listeners to the same event show them.
    if (result.IsErr() || !CanClaimResources(result.Value)) return;
    const auto table = Config::Loader::IAPConfig();
    // A table that is not loaded is handled like a missing row.
    const auto* record = table ? table->Get(result.Value).Value : nullptr;
    // The purchase stays counted and confirmed; raising here would leave it open and granted
    // again at every start.
    if (!record) {
        platform::Console::Error("The top-up " + result.Value +
                                 " has no row in the purchase table: nothing is granted");
        return;
    }
    // The key and goods are copied because the grant may outlast both the event's result and this
    // hold on the table.
    const std::string key = result.Value;
    auto goods = record->economies;
    // With no screen on top the mail is posted before this returns, inside the purchase's save
    // group.
    platform::StartLoggingFailures([key, goods = std::move(goods)]() mutable {
        return Economy::GResources::Operations::ResourceOperations::GiveResourcesAsync(
            key, std::move(goods), nullptr, platform::ApplicationExitToken());
    });
}

}  // namespace Game::RetentionLayer::TopUps

/*
 * Keeps the privilege cards: who owns them, when timed ones end, what can be claimed today and
 * which benefits they give. Ownership comes from the account's purchase counter, while the record
 * holds only claims, end dates and the last refresh. Initialize loads the record, sets the
 * midnight task, clears lapsed purchases and only then derives the notification dot and the energy
 * bonus. A purchase event later stores the end of a timed card, applies benefits and starts the
 * grant of its instant rewards.
 */
#include "meta/offers/privilege_cards_api.h"

#include <cmath>
#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "meta/energy/stamina_api.h"
#include "meta/links/store_links.h"
#include "meta/notification/noti_system.h"
#include "meta/offers/offer_time.h"
#include "meta/purchases/iaps_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/event.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"

namespace Game::RetentionLayer::PrivilegeCards {
namespace {

using Quendar::Core::Result;
using Quendar::Core::TickSpan;
using Timers::Timer;
using Noti = Notification::NotiSystem;

// Holds the one purchase subscription. Assigning a new one ends the old, so a repeated Initialize
// does not handle a purchase twice.
platform::Subscription& Purchases() {
    static platform::Subscription subscription;
    return subscription;
}

std::shared_ptr<const Config::PrivilegeCardConfig> Table() {
    return Config::Loader::PrivilegeCardConfig();
}

// Null both when no table is loaded and when the table lacks the key; callers treat the two alike.
const Config::PrivilegeCardRecord* Find(const std::string& key) {
    const auto table = Table();
    return table ? table->Get(key).Value : nullptr;
}

// Without the store's link each count is 0, so no card is owned.
int32_t Count(const std::string& key) {
    return StoreLinks::getIAPCount ? StoreLinks::getIAPCount(Config::IAPLimitType::Account, key) : 0;
}

// Needs all wanted bits: held 001 against wanted 011 leaves 001, which is not 011, so false. A
// wanted value of 0 passes for any card.
bool Grants(PrivilegeType held, PrivilegeType wanted) {
    return (static_cast<int32_t>(held) & static_cast<int32_t>(wanted)) == static_cast<int32_t>(wanted);
}

// The record refreshed as a new day finds it: every card of the table unclaimed.
void RefreshRecord(Data& data) {
    // Leaves timerPackAmounts alone, so paid time survives the daily refresh. Without a table the
    // claims end up empty and nothing can be claimed until a later refresh.
    data.lastLoginDateTime = Timer::Instance().Now();
    data.dailyPackAmounts.clear();
    if (const auto table = Table())
        for (const auto& card : table->Records().Values()) data.dailyPackAmounts[card.productKey] = false;
}

Data& Live() {
    auto data = API::GetData();
    if (!data)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(API::kName) + " is not initialized");
    return *data;
}

// Started detached: a failed refresh is logged and does not interrupt the purchase that asked for
// it.
void RefreshMainMenu() {
    if (!MainMenu::IsInstalled()) return;
    platform::StartLoggingFailures([] { return MainMenu::RefreshAsync(); });
}

void AddEnergyBonus() {
    StaminaAPI::AddStaminaCapacity(StaminaType::Energy, API::MAX_ENERGY_KEY,
                                   static_cast<float>(API::MAX_ENERGY_BONUS));
}

}  // namespace

void Data::SetDefaultValue() {
    Version = 1;
    // Only a new default drops the card ends. The refresh that follows reads the timer and the
    // card table, so both should be ready before a record is made.
    timerPackAmounts.clear();
    RefreshRecord(*this);
}

void API::Initialize() {
    InitializeRecord();
    auto& data = Live();
    auto& timer = Timer::Instance();
    // Drops the task of an earlier Initialize before registering its replacement under the same
    // key.
    timer.UnregisterIntervalTask(TIMER_KEY);
    const TickSpan day = std::chrono::hours(24);
    // The task starts with the time since midnight already elapsed: at 10:00 it has 10 of its 24
    // hours behind it and first fires 14 hours later, at midnight.
    timer.RegisterIntervalTask(TIMER_KEY, std::make_shared<Timers::IntervalTask>(
                                              TIMER_KEY, day, [](TickSpan) {}, [] { OnRefreshDaily(); },
                                              Offers::SinceMidnight(timer.Now())));
    const DateTime now = timer.Now();
    // Catches up on a midnight passed while closed. Only a later date counts, so a clock set back
    // leaves the claims as they are.
    if (data.lastLoginDateTime.Date() < now.Date()) RefreshDailyData();
    std::string unknown;
    for (const auto& [key, end] : data.timerPackAmounts) {
        if (!Find(key)) unknown += (unknown.empty() ? "" : ", ") + key;
        // Must run before the dot and the benefits are worked out, as both ask the counter. The
        // end stays stored, so later starts clear the count again until a new purchase moves the
        // end forward.
        if (now >= end) {
            if (StoreLinks::clearIAP)
                StoreLinks::clearIAP(Config::IAPLimitType::Account, key);
            else
                platform::Console::Error("The privilege card " + key +
                                         " has lapsed but its purchase count cannot be cleared");
        }
    }
    if (!unknown.empty())
        platform::Console::Warning("The privilege cards " + unknown +
                                   " are not in the card table: they are skipped");
    UpdateHasDailyRewards();
    Purchases() = IAPs::API::OnPurchase.Subscribe(&API::OnPurchaseCompleted);
    InitializeBenefits();
    StoreLinks::isProductAvailable = &API::IsProductAvailable;
}

bool API::HasPrivilege(PrivilegeType privilegeType) {
    if (privilegeType == PrivilegeType::None) return true;
    const auto table = Table();
    if (!table) return false;
    // Cards are tested one by one and their flags are not merged.
    for (const auto& card : table->Records().Values())
        if (Count(card.productKey) > 0 && Grants(card.privilegeTypes, privilegeType)) return true;
    return false;
}

// Receives each purchase event, whichever feature sold the product; a key outside the card table
// is ignored after the error check.
void API::OnPurchaseCompleted(const Result<std::string>& result) {
    if (result.IsErr()) {
        ToastNotification::Show({result.Message.value_or(""), 0.5f, ToastStyle::Box});
        return;
    }
    const auto* card = Find(result.Value);
    if (!card) return;
    // Copied, as are the rewards below, because the detached grant may still run after the result
    // and the table record are out of reach.
    const std::string key = result.Value;
    if (card->duration > 0) BuyTimerPack(key);
    if (Grants(card->privilegeTypes, PrivilegeType::SkipIdle)) Idles::API::UpdateHasQuickClaimEnergy();
    if (Grants(card->privilegeTypes, PrivilegeType::Max20Energy)) {
        AddEnergyBonus();
        RefreshMainMenu();
    }
    auto rewards = card->instantRewards;
    platform::StartLoggingFailures([key, rewards = std::move(rewards)]() mutable {
        return Economy::GResources::Operations::ResourceOperations::GiveResourcesAsync(
            key, std::move(rewards), nullptr, {});
    });
}

// Counts from today and overwrites an earlier end, so days left are not added on. A duration of 30
// bought on 1 June ends one tick before 2 July. Later holds the sum at the clock's maximum if it
// would overflow.
void API::BuyTimerPack(const std::string& id) {
    const auto* card = Find(id);
    if (!card) return;
    const TickSpan days = std::chrono::hours(24) * (static_cast<int64_t>(card->duration) + 1);
    const DateTime end = Offers::Later(Timer::Instance().Now().Date(), days - TickSpan(1));
    Live().timerPackAmounts[id] = end;
    Slot::Save();
}

// Floors rather than truncates, so ten hours past the end gives -1 and not 0. The extra second
// makes the last second of the final day read as -1 already.
int32_t API::GetRemainingDayTimerPack(const std::string& id) {
    const auto& ends = Live().timerPackAmounts;
    const auto it = ends.find(id);
    if (it == ends.end()) return -1;
    const TickSpan left = it->second - (Timer::Instance().Now() + std::chrono::seconds(1));
    const float days = static_cast<float>(std::chrono::duration<double, std::ratio<86400>>(left).count());
    return static_cast<int32_t>(std::floor(days));
}

// Asks only the counter, so a key that is no card is available too while its count is 0.
bool API::IsProductAvailable(const std::string& productKey) {
    return Count(productKey) < 1;
}

bool API::IsValidIAP(const std::string& productId) {
    return Find(productId) != nullptr;
}

bool API::IsOwned(const std::string& productKey) {
    return Count(productKey) >= 1;
}

// Answers false before Initialize instead of raising. Ownership is not looked at here;
// HasDailyRewards checks it as well.
bool API::CanClaimDailyRewards(const std::string& id) {
    const auto data = GetData();
    if (!data) return false;
    const auto it = data->dailyPackAmounts.find(id);
    return it != data->dailyPackAmounts.end() && !it->second;
}

// Only marks the claim: it hands out no reward and checks neither ownership nor an earlier claim,
// so ask CanClaimDailyRewards first.
void API::ClaimDailyRewards(const std::string& id) {
    Live().dailyPackAmounts[id] = true;
    Slot::Save();
    UpdateHasDailyRewards();
}

bool API::HasDailyRewards() {
    const auto table = Table();
    if (!table) return false;
    for (const auto& card : table->Records().Values())
        if ((card.isFree || IsOwned(card.productKey)) && CanClaimDailyRewards(card.productKey)) return true;
    return false;
}

void API::UpdateHasDailyRewards() {
    Noti::PrivilegeCards::HasDailyRewardsProperty().SetValue(HasDailyRewards());
}

// Does not update the dot; both callers do that afterwards.
void API::RefreshDailyData() {
    RefreshRecord(Live());
    Slot::Save();
}

// Runs at midnight. Lapsed cards are not cleared here, so a card whose last day has just ended
// stays owned until the next Initialize. The popup comes last, to find the new claims and dot in
// place.
void API::OnRefreshDaily() {
    RefreshDailyData();
    UpdateHasDailyRewards();
    if (Links::refreshPopup) Links::refreshPopup();
}

void API::InitializeBenefits() {
    if (HasPrivilege(PrivilegeType::Max20Energy)) AddEnergyBonus();
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
}

void API::Dispose() {
    Timer::Instance().UnregisterIntervalTask(TIMER_KEY);
    Purchases().Dispose();
}

#ifndef CLAWRUN_RELEASE
// These statics outlive a single test, so the subscription, links and record must be dropped
// between tests.
void API::ResetForTesting() {
    Purchases().Dispose();
    StoreLinks::isProductAvailable = nullptr;
    Links::ResetForTesting();
    Slot::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::PrivilegeCards

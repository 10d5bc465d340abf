/*
 * Counts purchases per pack in the saved record and compares them with each row's maxStack in the
 * refill table. Initialize settles the day and the two special pack ids first, because both
 * notification flags are computed from them. After that, a purchase or an overwrite recomputes the
 * flags it can change.
 */
#include "meta/energy/energy_packs.h"

#include "config/loader/loader.h"
#include "config/tables/meta/energy_refill_config.h"
#include "meta/notification/noti_system.h"
#include "meta/time/timer.h"
#include "platform/reactive_property_utils.h"

namespace Game::RetentionLayer::Stamina {
namespace {

using Notification::NotiSystem;

bool IsFree(const Resource& cost) {
    return cost.type == Resource::Free.type && cost.id == Resource::Free.id &&
           cost.amount == Resource::Free.amount;
}

}  // namespace

void Data::RefreshDaily() {
    lastLoginDateTime = Timers::Timer::Instance().Now();
    // Clearing first drops packs that have left the table. With no table the map stays empty, and
    // GetUsedPackAmount reads 0 for a missing pack.
    resourcePackAmounts.clear();
    if (auto table = Config::Loader::EnergyRefillConfig())
        for (const auto& row : table->Records().Values()) resourcePackAmounts[row.id] = 0;
}

void API::Initialize() {
    InitializeRecord();
    auto& data = Record(kName);
    // Compares calendar dates, not elapsed hours: a reset at 23:59:59 is followed by another at
    // 00:00:01.
    if (data.lastLoginDateTime.Date() < Timers::Timer::Instance().Now().Date()) data.RefreshDaily();
    // Zeroed before the search, so an id found in an earlier table does not outlive its row.
    FreePackId = 0;
    AdsPackId = 0;
    if (auto table = Config::Loader::EnergyRefillConfig()) {
        for (const auto& row : table->Records().Values()) {
            if (IsFree(row.cost)) FreePackId = row.id;
            if (row.cost.type == ResourceType::Ads) AdsPackId = row.id;
        }
    }
    UpdateHasDailyPack();
    UpdateHasAdsPack();
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
    UpdateHasDailyPack();
    UpdateHasAdsPack();
}

bool API::CanBuyPack(int32_t id) {
    auto table = Config::Loader::EnergyRefillConfig();
    if (!table) return false;
    const auto* row = table->Records().Find(id);
    if (!row) return false;
    return GetUsedPackAmount(id) < row->maxStack;
}

void API::BuyPack(int32_t id) {
    auto& data = Record(kName);
    // The limit is not checked here; CanBuyPack answers that beforehand.
    data.resourcePackAmounts[id] += 1;
    if (id == FreePackId) UpdateHasDailyPack();
    if (id == AdsPackId) UpdateHasAdsPack();
    Slot::Save();
}

int32_t API::GetUsedPackAmount(int32_t id) {
    const auto& amounts = Record(kName).resourcePackAmounts;
    auto it = amounts.find(id);
    return it == amounts.end() ? 0 : it->second;
}

void API::UpdateHasDailyPack() {
    // If no free row was found the id is 0, and unless the table has a pack 0 the flag goes off.
    platform::SafeSetValue(NotiSystem::EnergyRecharge::HasDailyPackProperty(), CanBuyPack(FreePackId));
}

void API::UpdateHasAdsPack() {
    platform::SafeSetValue(NotiSystem::EnergyRecharge::HasAdsPackProperty(), CanBuyPack(AdsPackId));
}

}  // namespace Game::RetentionLayer::Stamina

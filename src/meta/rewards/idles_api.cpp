/*
 * Turns time away into resources along two routes that share MaterializeRewards, which draws from
 * the current row and advances the record's random stream. Banking measures the time from
 * lastWithdrawTime to now or finishTime, merges the draws into unclaimedResources and moves
 * lastWithdrawTime on; ClaimAllResources pays that bank out and restarts both times. Quick claims
 * draw a fixed hour straight into the wallet and leave the bank and the times alone. Initialize
 * has to run first, because most methods read the record without checking that it exists. Timers
 * only raise the red dots and reset the daily counters; rewards are computed from the stored
 * times.
 */
#include "meta/rewards/idles_api.h"

#include <algorithm>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/chapter_reward_config.h"
#include "config/tables/meta/idle_reward_config.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/inventories_links.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/game_attributes_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timer.h"
#include "platform/exception.h"
#include "platform/reactive_property_utils.h"
#include "random/cyclic/cyclic_randomizer.h"
#include "random/random_from_weight.h"
#include "run/random_state.h"
#include "run/services/ports/privilege_cards_api.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Idles {
namespace {

using Quendar::Core::DateTime;
using Quendar::Core::Result;
using Quendar::Core::TickSpan;
using Attributes = GameAttributes::API;
using GameAttributes::AttributeType;
using Notification::NotiSystem;
using Timers::Timer;

DateTime Now() {
    return Timer::Instance().Now();
}

// Division drops the started tick: 150 s gives 2, 59 s gives 0.
int64_t WholeTicks(TickSpan span) {
    return span / API::Tick;
}

bool IsGold(const Resource& r) {
    return r.type == ResourceType::Currency && r.id == Id(static_cast<int32_t>(CurrencyType::Gold));
}

bool IsAccountXp(const Resource& r) {
    return r.type == ResourceType::Experience && r.id == Id(0);
}

// (1 + the idle attribute) x amount, in single precision, halves to even.
int32_t Boosted(const Resource& r, float amount) {
    float bonus = 0;
    if (IsGold(r)) bonus = Attributes::Get(AttributeType::GoldGainFromIdleRewards);
    if (IsAccountXp(r)) bonus = Attributes::Get(AttributeType::AccountXpGainFromIdleRewards);
    // Other kinds take no bonus, and the whole number passed in comes back unrounded.
    if (!IsGold(r) && !IsAccountXp(r)) return static_cast<int32_t>(amount);
    // With a bonus of 0.05, 60 becomes 63.
    return Config::RoundToInt((1.0f + bonus) * amount);
}

// The row of the current reward id; none: the indexer's line, then an invalid-argument error.
const Config::IdleRewardRecord& Row(int32_t rewardId) {
    const auto table = Config::Loader::IdleRewardConfig();
    // A table that is not loaded ends in the same error as a missing row.
    const auto* row = table ? (*table)[rewardId] : nullptr;
    if (!row)
        platform::Throw(platform::ExceptionKind::Argument,
                        "No row " + std::to_string(rewardId) + " in Configuration/IdleReward");
    return *row;
}

bool HasSkipIdle() {
    using Port = GameSystem::Port<GameSystem::IPrivilegeCardsApi>;
    // IsInstalled comes first, so running without the port simply counts as not having the
    // privilege.
    return Port::IsInstalled() && Port::Get().HasPrivilege(PrivilegeType::SkipIdle);
}

void DropBelowOne(std::vector<Resource>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Resource& r) { return r.amount < 1; }),
               list.end());
}

}  // namespace

void IdleData::SetDefaultValue() {
    Version = 1;
    // One reading of the clock serves all three times, so finishTime lies exactly one cap after
    // lastWithdrawTime.
    const DateTime now = Now();
    unclaimedResources.clear();
    random = platform::RandomStream(API::DefaultRandomState());
    rewardId = 1;
    lastWithdrawTime = now;
    finishTime = now + API::GetMaxIdleTime();
    quickClaimData = {};
    lastLoginDateTime = now;
}

uint32_t API::DefaultRandomState() {
    uint32_t seed = static_cast<uint32_t>(RandomState::MillisecondsSinceStart());
    // xorshift never leaves 0.
    if (seed == 0) seed = 1;
    // The stored state is one step past the seed: a start at 12345 ms stores Step(12345), not
    // 12345.
    return platform::RandomStream::Step(seed);
}

Resource API::QuickClaimEnergyCost() {
    return Resource::Stamina(StaminaType::Energy, kQuickClaimEnergyAmount);
}

void API::Initialize() {
    InitializeRecord();
    // Assigning replaces the previous callback, so a second Initialize does not stack refreshes.
    Economy::Inventories::Links::onStaminaChanged = [] { UpdateHasQuickClaimEnergy(); };
    auto& data = Record(kName);
    // A record with state 0 would repeat the same draw for good, so it gets a fixed non-zero
    // start.
    if (data.random.state == 0) data.random = platform::RandomStream(platform::RandomStream::Step(1));
    // A feature that has not started gets no countdown, no dots and no daily task.
    if (data.rewardId <= 0) return;
    // The old countdown goes first, so a repeated call leaves one listener at most, and none when
    // the cap has passed.
    Timer::Instance().UnregisterListener(TIMER_KEY);
    // finishTime is stored, so time spent with the game closed counts: 5 minutes after a fresh 4 h
    // cap, 3 h 55 min are registered. A cap already passed raises the dot at once.
    if (data.finishTime <= Now())
        OnFinish();
    else
        Timer::Instance().RegisterListener(TIMER_KEY, {data.finishTime - Now(), &API::OnFinish});
    UpdateHasQuickClaimEnergy();
    UpdateHasQuickClaimAds();
    CheckRefreshDaily();
}

void API::OverwriteData(std::shared_ptr<IdleData> idles) {
    OverwriteRecord(std::move(idles));
}

// Raises the dot and banks nothing; the next banking works the amount out from the stored times.
void API::OnFinish() {
    Timer::Instance().UnregisterListener(TIMER_KEY);
    platform::SafeSetValue(NotiSystem::Idles::TimerFinishProperty(), true);
}

// Counts down a whole cap from now, so it fits only right after finishTime was set to now plus the
// cap. Initialize registers the remaining time instead.
void API::RegisterCapCountdown() {
    Timer::Instance().UnregisterListener(TIMER_KEY);
    Timer::Instance().RegisterListener(TIMER_KEY, {GetMaxIdleTime(), &API::OnFinish});
}

Result<> API::UnlockReward(int32_t campaignChapterId) {
    auto data = GetData();
    if (!data) return Result<>::Ok();
    // Compares the requested id, not the row it resolves to: with rows 1 to 5 and row 5 current,
    // chapter 7 resolves to 5 again and succeeds.
    if (campaignChapterId == data->rewardId) return Result<>::Err(std::string("Already unlocked"));
    int32_t found = -1;
    if (const auto table = Config::Loader::IdleRewardConfig()) {
        if (table->Records().Find(campaignChapterId)) {
            found = campaignChapterId;
        } else {
            for (const int32_t key : table->Records().Keys()) {
                // Stopping here relies on ascending keys. With rows 1 to 5, chapter 7 ends on 5,
                // while chapter 0 stops at key 1 with nothing found.
                if (key > campaignChapterId) break;
                found = key;
            }
        }
    }
    // A table that is not loaded also ends here, before anything is banked or changed.
    if (found < 0) return Result<>::Err("Invalid reward id: " + std::to_string(campaignChapterId));
    // Must come before the id changes, because MaterializeRewards pays at the row of the current
    // rewardId. A tick still in progress is paid later, at the new row.
    MaterializeCurrentRewards();
    data->rewardId = found;
    // Banking saves only when a whole tick has passed, so the new id needs its own save.
    Slot::Save();
    return Result<>::Ok();
}

std::vector<Resource> API::MaterializeCurrentRewards() {
    auto& data = Record(kName);
    // MinValue means the clock was never started; the span since then would otherwise count as
    // time away.
    if (data.lastWithdrawTime == DateTime::MinValue) return {};
    // With a 4 h cap, 10 h away pays 240 ticks. After that lastWithdrawTime has caught up with
    // finishTime, and nothing accrues until a claim moves both.
    const TickSpan elapsed = std::min(Now() - data.lastWithdrawTime, data.finishTime - data.lastWithdrawTime);
    // Also catches a negative span after the clock was set back. No draw is made, so the stream
    // stays where it was.
    if (elapsed < Tick) return {};
    auto rewards = MaterializeRewards(elapsed);
    for (const auto& r : rewards)
        Economy::GResources::Models::ResourceCollectionExtensions::AddOrMergeAmount(data.unclaimedResources,
                                                                                    r);
    // Merging already skips new amounts below 1; this removes such entries that were in the bank
    // before.
    DropBelowOne(data.unclaimedResources);
    // Moves on by whole ticks only: after 150 s it advances 120 s, and the other 30 s count
    // towards the next banking.
    data.lastWithdrawTime = data.lastWithdrawTime + WholeTicks(elapsed) * Tick;
    Slot::Save();
    // These are the raw draws, so entries below 1 can appear here although the bank leaves them
    // out.
    return rewards;
}

std::vector<Resource> API::MaterializeRewards(TickSpan elapsedTime) {
    using Quendar::RandomGenerators::RandomFromWeight;
    using Quendar::RandomGenerators::Cyclic::CyclicRandomizer;
    using Quendar::RandomGenerators::Cyclic::Rate;
    auto& data = Record(kName);
    const auto n = static_cast<int32_t>(WholeTicks(elapsedTime));
    const auto& row = Row(data.rewardId);
    // A reference into the record: every draw advances the saved stream. The order diamonds, keys,
    // key picks, materials decides what a given state yields, so reordering changes the results.
    auto& random = data.random;

    std::vector<Resource> list;
    for (const auto& entry : row.guaranteeResources)
        list.emplace_back(entry.type, entry.id, Boosted(entry, static_cast<float>(n * entry.amount)));
    // Added even when the draw is 0 or negative; callers filter it.
    list.push_back(Resource::Currency(CurrencyType::Diamond,
                                      CyclicRandomizer::GetAmount(n, random, row.diamondDropDropRate)));
    const int32_t keys = CyclicRandomizer::GetAmount(n, random, row.chestKeyDropRate);
    // Without weights there is nothing to pick from, so the keys drawn are skipped and the stream
    // is not used for them.
    for (int32_t i = 0; i < keys && !row.chestKeyWeights.empty(); ++i) {
        // In the picked rate, value holds the key type and delta the chest.
        const Rate key = RandomFromWeight<Rate>::GetRandomIndexFromListRate(row.chestKeyWeights, random);
        list.push_back(
            Resource::EquipmentChest(static_cast<EquipmentChestKeyType>(static_cast<int32_t>(key.value)),
                                     static_cast<int32_t>(key.delta), 1));
    }
    const int32_t materials = CyclicRandomizer::GetAmount(n, random, row.equipEnhanceMaterialDropRate);
    // Takes Amulet as the highest EquipmentType; a value added after it has to change this line.
    constexpr int32_t kSlotKinds = static_cast<int32_t>(EquipmentType::Amulet) + 1;
    for (int32_t i = 0; i < materials; ++i)
        list.push_back(
            Resource::EquipEnhanceMaterials(static_cast<EquipmentType>(random.NextInt(kSlotKinds)), 1));
    return list;
}

// Hands out the live list, so a later banking or claim changes what the caller sees.
const std::vector<Resource>& API::GetUnclaimedResources() {
    return Record(kName).unclaimedResources;
}

std::vector<Resource> API::ClaimAllResources() {
    // Brings the bank up to date first, since the clock restarts below and unbanked ticks would be
    // lost.
    MaterializeCurrentRewards();
    auto& data = Record(kName);
    // A copy, because the bank is cleared before the list is returned.
    const auto claimed = data.unclaimedResources;
    for (const auto& r : claimed) Economy::Inventories::API::AddResource(r);
    data.unclaimedResources.clear();
    const DateTime now = Now();
    data.lastWithdrawTime = now;
    // The cap is read again here, so a raised time limit takes effect from the next claim and does
    // not stretch a countdown already running.
    data.finishTime = now + GetMaxIdleTime();
    platform::SafeSetValue(NotiSystem::Idles::TimerFinishProperty(), false);
    RegisterCapCountdown();
    Slot::Save();
    return claimed;
}

Result<> API::CanQuickClaim(QuickClaimType quickClaimType) {
    switch (quickClaimType) {
        case QuickClaimType::Energy:
            switch (GetQuickClaimEnergyGoods().goodsState) {
                case GoodsState::OutOfStock:
                    return Result<>::Err(std::string("Out of quick claim"));
                case GoodsState::CannotAfford:
                    return Result<>::Err(std::string("Not enough resource"));
                default:
                    return Result<>::Ok();
            }
        case QuickClaimType::Ads:
            if (GetQuickClaimByAdsCount() < 1) return Result<>::Err(std::string("Out of quick claim"));
            return Result<>::Ok();
    }
    // Reached only by a number outside the enumeration, since both cases return.
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                    "Specified argument was out of the range of valid values. (Parameter 'quickClaimType')");
}

// The draws of an hour, granted. A negative draw would take what the player owns (the wallet
// clamps at 0), so entries below 1 are neither granted nor returned, as on the banked path.
std::vector<Resource> API::GrantQuickClaim() {
    auto rewards = MaterializeRewards(QuickClaimByEnergyTimeSpan);
    DropBelowOne(rewards);
    for (const auto& r : rewards) Economy::Inventories::API::AddResource(r);
    return rewards;
}

std::vector<Resource> API::QuickClaimResourcesByEnergy() {
    Economy::Inventories::API::Spend(QuickClaimEnergyCost());
    ++Record(kName).quickClaimData.todayQuickClaimByEnergyCount;
    // The dot depends on the claims left as well as on the energy, so it is refreshed after the
    // count has risen.
    UpdateHasQuickClaimEnergy();
    Slot::Save();
    return GrantQuickClaim();
}

std::vector<Resource> API::QuickClaimResourcesByAds() {
    ++Record(kName).quickClaimData.todayQuickClaimByAdsCount;
    UpdateHasQuickClaimAds();
    Slot::Save();
    return GrantQuickClaim();
}

Goods<int32_t> API::GetQuickClaimEnergyGoods() {
    const auto data = GetData();
    // If the privilege ends after three claims, this gives 2 - 3 = -1, which counts as out of
    // stock like 0.
    const int32_t remaining =
        data ? GetMaxTimesQuickClaimEnergy() - data->quickClaimData.todayQuickClaimByEnergyCount : 0;
    GoodsState state = GoodsState::OutOfStock;
    // Affordability is asked only while claims remain, so OutOfStock wins over CannotAfford.
    if (data && remaining > 0)
        state = Economy::Inventories::API::CanAfford(QuickClaimEnergyCost()) ? GoodsState::CanBuy
                                                                             : GoodsState::CannotAfford;
    return Goods<int32_t>(0, remaining, QuickClaimEnergyCost(), state, 0);
}

int32_t API::GetMaxTimesQuickClaimEnergy() {
    return HasSkipIdle() ? 4 : 2;
}

int32_t API::GetQuickClaimByAdsCount() {
    return 2 - Record(kName).quickClaimData.todayQuickClaimByAdsCount;
}

TickSpan API::GetMaxIdleTime() {
    // The attribute is in seconds; the cast drops a fraction.
    const auto extra = static_cast<int64_t>(Attributes::Get(AttributeType::IdlesTimeLimitBySeconds));
    return MaxIdleTime + std::chrono::seconds(extra);
}

TickSpan API::GetElapsedIdleTime() {
    return Record(kName).finishTime - Now();
}

TickSpan API::GetElapsedTimeTick() {
    const TickSpan since = Now() - Record(kName).lastWithdrawTime;
    // 150 s since the last withdrawal gives 30 s. The span is not limited by finishTime, so the
    // value keeps cycling after the cap is reached.
    return since - WholeTicks(since) * Tick;
}

std::vector<Resource> API::TryGetGuaranteeResourcesRate() {
    const auto data = GetData();
    if (!data || data->rewardId < 1) return {};
    std::vector<Resource> rates;
    constexpr float kTickInHours = 1.0f / 60.0f;
    for (const auto& entry : Row(data->rewardId).guaranteeResources) {
        // Dividing by a tick in hours multiplies by 60, so 5 per tick shows as 300, with the bonus
        // rounded once on the hourly figure. Other kinds keep their amount per tick.
        if (IsGold(entry) || IsAccountXp(entry))
            rates.emplace_back(entry.type, entry.id,
                               Boosted(entry, static_cast<float>(entry.amount) / kTickInHours));
        else
            rates.push_back(entry);
    }
    return rates;
}

void API::UpdateHasQuickClaimEnergy() {
    platform::SafeSetValue(NotiSystem::Idles::HasQuickClaimEnergy(),
                           GetQuickClaimEnergyGoods().goodsState == GoodsState::CanBuy);
}

void API::UpdateHasQuickClaimAds() {
    const auto data = GetData();
    // The record is tested first because GetQuickClaimByAdsCount reads it unchecked.
    platform::SafeSetValue(NotiSystem::Idles::HasQuickClaimAds(), data && GetQuickClaimByAdsCount() > 0);
}

void API::CheckRefreshDaily() {
    constexpr TickSpan kDay = std::chrono::hours(24);
    Timer::Instance().UnregisterIntervalTask(DAILY_TIMER_KEY);
    // The last argument is the part of the day already gone: at 10:00, with 14 h left, it is 10 h.
    Timer::Instance().RegisterIntervalTask(DAILY_TIMER_KEY,
                                           std::make_shared<Timers::IntervalTask>(
                                               DAILY_TIMER_KEY, kDay, [](TickSpan) {}, &API::RefreshData,
                                               kDay - Timer::GetToEndOfTheDayTimeSpan()));
    // Run at once as well, to catch a day that changed while the game was closed.
    RefreshData();
}

void API::RefreshData() {
    auto& data = Record(kName);
    // Compares calendar days, not 24 h: 23:59 to 00:01 resets the counters. A second call on the
    // same day, or a clock set back, changes nothing.
    if (data.lastLoginDateTime.Date() >= Now().Date()) return;
    data.quickClaimData = {};
    data.lastLoginDateTime = Now();
    Slot::Save();
    UpdateHasQuickClaimEnergy();
    UpdateHasQuickClaimAds();
}

}  // namespace Game::RetentionLayer::Idles

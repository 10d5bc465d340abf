/*
 * Keeps the notification flags and the two talent costs in one process-wide struct, beside four
 * maps of keyed values owned by the nested types. Initialize publishes fresh values and retains
 * the old ones, Dispose completes the subscribers of the current ones, and Reset does both in the
 * order that lets subscribers hear the end. The accessors look a value up through FlagAt or Cost,
 * which throw while it has not been made.
 */
#include "meta/notification/noti_system.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/exception.h"

namespace Game::RetentionLayer::Notification {
namespace {

// The eleven flags, in the order Dispose releases them (the talent costs come between the
// class flag and the fifteen-day flags).
enum FlagIndex {
    // Dispose walks from this entry to kHasDailyRewards as one range. A new flag outside that
    // range needs its own line there.
    kHasDailyPack,
    kHasAdsPack,
    kTimerFinish,
    kHasQuickClaimEnergy,
    kHasQuickClaimAds,
    kHasClaimedMileStones,
    kHasDailyRewards,
    kHasNoti,
    kHasClassLevelUp,
    kHasUnclaimedQuest,
    kHasReward,
    // Not a flag: standing last, it equals 11 and sizes both the flags and their names.
    kFlagCount
};

// Indexed by FlagIndex, so the order must match the enum. A forgotten entry would still compile,
// as a null pointer at the end.
constexpr const char* kFlagNames[kFlagCount] = {
    "NotiSystem.EnergyRecharge.HasDailyPackProperty",
    "NotiSystem.EnergyRecharge.HasAdsPackProperty",
    "NotiSystem.Idles.TimerFinishProperty",
    "NotiSystem.Idles.HasQuickClaimEnergy",
    "NotiSystem.Idles.HasQuickClaimAds",
    "NotiSystem.Campaigns.HasClaimedMileStonesProperty",
    "NotiSystem.PrivilegeCards.HasDailyRewardsProperty",
    "NotiSystem.Inventories.HasNotiProperty",
    "NotiSystem.Classes.HasClassLevelUpProperty",
    "NotiSystem.SevenDaysQuests.HasUnclaimedQuestProperty",
    "NotiSystem.SevenDaysQuests.HasRewardProperty",
};

// A null pointer means Initialize has not run. Dispose leaves the pointers set, so after it the
// accessors return the disposed properties rather than throw.
struct Values {
    std::shared_ptr<NotiSystem::Flag> flags[kFlagCount];
    std::shared_ptr<NotiSystem::CostProperty> coreCost;
    std::shared_ptr<NotiSystem::CostProperty> perkCost;
    // What Initialize replaced, kept alive: a property that died would complete its subscribers,
    // and replaced values go silent instead.
    std::vector<std::shared_ptr<void>> replaced;
};

// Built at the first call, so it is ready however early in start-up that call comes.
Values& Current() {
    static Values values;
    return values;
}

[[noreturn]] void NotInitialized(const char* name) {
    platform::Throw(platform::ExceptionKind::InvalidOperation,
                    std::string(name) + " is not initialized: NotiSystem.Initialize has not run");
}

NotiSystem::Flag& FlagAt(FlagIndex index) {
    auto& flag = Current().flags[index];
    if (!flag) NotInitialized(kFlagNames[index]);
    return *flag;
}

NotiSystem::CostProperty& Cost(std::shared_ptr<NotiSystem::CostProperty>& cost, const char* name) {
    if (!cost) NotInitialized(name);
    return *cost;
}

template <class P>
void DisposeValue(const std::shared_ptr<P>& value) {
    if (value) value->Dispose();
}

// Hands a map's values to the kept list before emptying it, so clearing the map destroys none of
// them. Held as shared_ptr<void>, they still get their own destructor, which lets one list take
// flags, counters and statuses alike.
template <class Map>
void Retire(Map& map, std::vector<std::shared_ptr<void>>& replaced) {
    for (auto& [key, value] : map)
        if (value) replaced.push_back(value);
    map.clear();
}

template <class Map>
void DisposeAll(Map& map) {
    for (auto& [key, value] : map) DisposeValue(value);
    map.clear();
}

}  // namespace

void NotiSystem::Initialize() {
    auto& values = Current();
    auto keep = [&](std::shared_ptr<void> value) {
        if (value) values.replaced.push_back(std::move(value));
    };
    for (auto& flag : values.flags) {
        // Kept before the assignment, which could otherwise drop the old flag's last owner. On the
        // first run the pointers are null and nothing is kept.
        keep(flag);
        flag = std::make_shared<Flag>(false);
    }
    keep(values.coreCost);
    keep(values.perkCost);
    values.coreCost = std::make_shared<CostProperty>(Resource::Free);
    values.perkCost = std::make_shared<CostProperty>(Resource::Free);
    Retire(Inventories::observableResources_, values.replaced);
    Retire(Classes::observableLevelUpClasses_, values.replaced);
    Retire(Quests::questStatuses_, values.replaced);
    Retire(Features::featureProperties_, values.replaced);
}

// Null values are skipped, so this may run before Initialize. A second run finds the maps empty
// and disposes the single values again.
void NotiSystem::Dispose() {
    auto& values = Current();
    // Covers the first seven flags; the other four follow one by one, between the maps and costs,
    // to keep the release order.
    for (int i = kHasDailyPack; i <= kHasDailyRewards; ++i) DisposeValue(values.flags[i]);
    DisposeAll(Inventories::observableResources_);
    DisposeValue(values.flags[kHasNoti]);
    DisposeAll(Classes::observableLevelUpClasses_);
    DisposeValue(values.flags[kHasClassLevelUp]);
    DisposeValue(values.coreCost);
    DisposeValue(values.perkCost);
    DisposeValue(values.flags[kHasUnclaimedQuest]);
    DisposeValue(values.flags[kHasReward]);
    DisposeAll(Quests::questStatuses_);
    DisposeAll(Features::featureProperties_);
}

// The order matters: after Initialize, Dispose would reach only the new values, and the old
// subscribers would never be completed.
void NotiSystem::Reset() {
    Dispose();
    Initialize();
}

#ifndef CLAWRUN_RELEASE
// Sets the pointers back to null, so the accessors throw again as at process start; Dispose and
// Reset do not bring that state back.
void NotiSystem::ResetForTesting() {
    auto& values = Current();
    for (auto& flag : values.flags) flag.reset();
    values.coreCost.reset();
    values.perkCost.reset();
    values.replaced.clear();
    Inventories::observableResources_.clear();
    Classes::observableLevelUpClasses_.clear();
    Quests::questStatuses_.clear();
    Features::featureProperties_.clear();
}
#endif

// Here and in the accessors below, the reference is to the value current at the time of the call.
// It stays valid across Initialize but then names a retired value, so fetch it again afterwards.
NotiSystem::Flag& NotiSystem::EnergyRecharge::HasDailyPackProperty() {
    return FlagAt(kHasDailyPack);
}
NotiSystem::Flag& NotiSystem::EnergyRecharge::HasAdsPackProperty() {
    return FlagAt(kHasAdsPack);
}
NotiSystem::Flag& NotiSystem::Idles::TimerFinishProperty() {
    return FlagAt(kTimerFinish);
}
NotiSystem::Flag& NotiSystem::Idles::HasQuickClaimEnergy() {
    return FlagAt(kHasQuickClaimEnergy);
}
NotiSystem::Flag& NotiSystem::Idles::HasQuickClaimAds() {
    return FlagAt(kHasQuickClaimAds);
}
NotiSystem::Flag& NotiSystem::Campaigns::HasClaimedMileStonesProperty() {
    return FlagAt(kHasClaimedMileStones);
}
NotiSystem::Flag& NotiSystem::PrivilegeCards::HasDailyRewardsProperty() {
    return FlagAt(kHasDailyRewards);
}
NotiSystem::Flag& NotiSystem::Inventories::HasNotiProperty() {
    return FlagAt(kHasNoti);
}
NotiSystem::Flag& NotiSystem::Classes::HasClassLevelUpProperty() {
    return FlagAt(kHasClassLevelUp);
}
// The costs have no entry in kFlagNames, so each accessor passes Cost the name for its error text.
NotiSystem::CostProperty& NotiSystem::Talents::LatestCoreTalentCostProperty() {
    return Cost(Current().coreCost, "NotiSystem.Talents.LatestCoreTalentCostProperty");
}
NotiSystem::CostProperty& NotiSystem::Talents::LatestPerkTalentCostProperty() {
    return Cost(Current().perkCost, "NotiSystem.Talents.LatestPerkTalentCostProperty");
}
NotiSystem::Flag& NotiSystem::SevenDaysQuests::HasUnclaimedQuestProperty() {
    return FlagAt(kHasUnclaimedQuest);
}
NotiSystem::Flag& NotiSystem::SevenDaysQuests::HasRewardProperty() {
    return FlagAt(kHasReward);
}

}  // namespace Game::RetentionLayer::Notification

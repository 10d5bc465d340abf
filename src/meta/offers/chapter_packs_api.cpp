/*
 * Opens a timed purchase pack for each unlocked campaign chapter that has one, runs its countdown
 * and grants the rewards once it is bought. The record holds the unlocked keys, the end times of
 * running timers and the keys whose timer is over, which get no new one. Initialize comes first:
 * it prepares the record, resumes countdowns and connects purchases, progression and the campaign
 * button. Later changes arrive as chapter unlocks, as purchases at OnPurchaseCompleted and as
 * expiries at OnFinishPackTimer.
 */
#include "meta/offers/chapter_packs_api.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "config/loader/loader.h"
#include "meta/links/store_links.h"
#include "meta/offers/offer_time.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/progression_links.h"
#include "meta/purchases/iaps_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/event.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/campaign_links.h"

namespace Game::RetentionLayer::ChapterPacks {
namespace {

using Quendar::Core::Result;
using Timers::Timer;

platform::Subscription& Purchases() {
    static platform::Subscription subscription;
    return subscription;
}

// Null both when there is no table and when the table lacks the key; callers treat the two alike
// and skip the pack.
const Config::ChapterPackRecord* Find(const std::string& key) {
    const auto table = Config::Loader::ChapterPackConfig();
    return table ? table->Get(key).Value : nullptr;
}

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

void RefreshCampaign() {
    ProgressionLinks::Call(ProgressionLinks::refreshCampaign);
}

void RefreshPopup() {
    if (Links::refreshPopup) Links::refreshPopup();
}

// The old listener goes first, so a key has one countdown at a time. The callback holds its own
// copy of the key because it runs long after this call.
void StartCountdown(const std::string& key, TickSpan left) {
    auto& timer = Timer::Instance();
    timer.UnregisterListener(key);
    (void)timer.RegisterListener(key, {left, [key] { API::OnFinishPackTimer(key); }});
}

// The keys of the record the table no longer has, said once a start-up.
void WarnUnknownKeys(const Data& data) {
    // A key can stand among both the unlocked packs and the timers, so it is noted only once.
    std::vector<std::string> unknown;
    const auto note = [&](const std::string& key) {
        if (!Find(key) && !Contains(unknown, key)) unknown.push_back(key);
    };
    for (const auto& key : data.packUnlocked) note(key);
    for (const auto& [key, end] : data.packTimers) note(key);
    std::string keys;
    for (const auto& key : unknown) keys += (keys.empty() ? "" : ", ") + key;
    if (!keys.empty())
        platform::Console::Warning("The chapter packs " + keys +
                                   " are not in the pack table: they are skipped");
}

// For the methods that change the record: they throw without one, while the getters below use
// GetData and return an empty or zero answer.
Data& Live() {
    auto data = API::GetData();
    if (!data)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(API::kName) + " is not initialized");
    return *data;
}

}  // namespace

// Pads the id to three digits, so 0 gives pack_chap_000 and 12 gives pack_chap_012; a longer id is
// not cut. The buffer has room for any int32_t.
std::string API::PackKey(int32_t chapterId) {
    char text[32];
    std::snprintf(text, sizeof text, "pack_chap_%03d", chapterId);
    return text;
}

void API::Initialize() {
    InitializeRecord();
    auto& data = Live();
    const DateTime now = Timer::Instance().Now();
    // The flag is saved with the record, so this first unlock happens once per record and not at
    // each start.
    if (!data.initChapterOne) {
        data.initChapterOne = true;
        UnlockChapterPack(0);
        Slot::Save();
    }
    // Packs with no purchases left lose their timer here, before the loop below would resume it.
    RemoveTimerPack();
    const int32_t highest = Campaigns::API::GetHighestUnlockedCampaignChapter();
    // Repeated at each start, which also picks up chapters whose pack was not yet recorded. A key
    // whose timer is running or over keeps its state.
    for (int32_t id = 0; id <= highest; ++id) UnlockChapterPack(id);
    // A copy, because the loop erases from packTimers and would otherwise invalidate its own
    // iterator.
    const auto timers = data.packTimers;
    for (const auto& [key, end] : timers) {
        // A timer ending exactly now does not count as over yet and gets a countdown of zero.
        if (now > end) {
            data.packTimers.erase(key);
            data.packTimersClear.push_back(key);
        } else {
            StartCountdown(key, end - now);
        }
    }
    Slot::Save();
    WarnUnknownKeys(data);
    Purchases() = IAPs::API::OnPurchase.Subscribe(&API::OnPurchaseCompleted);
    // A campaign run that opens the next chapter opens its pack too.
    ProgressionLinks::unlockChapterPack = [](int32_t chapterId) { UnlockChapterPack(chapterId); };
    // The campaign's pack button shows while a pack's timer runs.
    GameSystem::CampaignLinks::hasChapterPacks = [] { return HasPacks(); };
    GameSystem::CampaignLinks::packLeastRemainingTime = [] { return GetPackLeastRemainingTime(); };
}

void API::UnlockChapterPack(int32_t chapterId) {
    UnlockChapterPack(PackKey(chapterId));
}

// Listing the key and starting its timer are checked separately, so repeating the call does no
// harm. A pack with a 24-hour duration first unlocked at 10:00 ends at 10:00 the next day, and a
// second call at 15:00 leaves that end as it is.
void API::UnlockChapterPack(const std::string& key) {
    const auto* record = Find(key);
    if (!record) return;
    auto& data = Live();
    if (!Contains(data.packUnlocked, key)) data.packUnlocked.push_back(key);
    // Without the look at packTimersClear, the unlock loop in Initialize would give an expired
    // pack a new timer at the next start.
    if (!Contains(data.packTimersClear, key) && !data.packTimers.contains(key)) {
        const DateTime end =
            Offers::Later(Timer::Instance().Now(), std::chrono::duration_cast<TickSpan>(record->duration));
        data.packTimers.insert_or_assign(key, end);
        StartCountdown(key, end - Timer::Instance().Now());
        RefreshCampaign();
    }
    Slot::Save();
}

// GetTimerPacks returns copies, so timers can be removed while looping. With a stack of 1 and one
// purchase counted, 0 remain and the timer goes.
void API::RemoveTimerPack() {
    for (const auto& record : GetTimerPacks())
        if (GetProductRemainingPack(record.productKey) < 1) RemoveTimerPack(record.productKey);
}

// Ends a timer before its time. The listener is removed too, or it would later call
// OnFinishPackTimer for a key already cleared.
void API::RemoveTimerPack(const std::string& key) {
    auto& data = Live();
    Timer::Instance().UnregisterListener(key);
    data.packTimers.erase(key);
    data.packTimersClear.push_back(key);
    Slot::Save();
    RefreshCampaign();
}

void API::OnPurchaseCompleted(const Result<std::string>& result) {
    if (result.IsErr()) {
        ToastNotification::Show({result.Message.value_or(""), 0.5f, ToastStyle::OneLine});
        return;
    }
    const auto* record = Find(result.Value);
    if (!record) return;
    const std::string key = result.Value;
    // Copied out of the table's record, because the grant may still be running after this method
    // returns. The lambda is mutable so that it can move the rewards on.
    auto rewards = record->rewards;
    platform::StartLoggingFailures([key, rewards = std::move(rewards)]() mutable {
        return Economy::GResources::Operations::ResourceOperations::GiveResourcesAsync(
            key, std::move(rewards), nullptr, platform::ApplicationExitToken());
    });
}

// Moves the key from the running timers to the cleared ones. It stays in packUnlocked, so
// GetCurrentPacks still lists the pack while purchases remain.
void API::OnFinishPackTimer(const std::string& key) {
    auto& data = Live();
    data.packTimers.erase(key);
    data.packTimersClear.push_back(key);
    Slot::Save();
    RefreshPopup();
}

// Zero when no timer runs. With ends at 12:00 and 15:00, a call at 11:00 returns one hour; the
// result is negative if an end has passed but its callback has not run yet.
TickSpan API::GetPackLeastRemainingTime() {
    const auto data = GetData();
    if (!data || data->packTimers.empty()) return TickSpan::zero();
    DateTime least = DateTime::MaxValue;
    for (const auto& [key, end] : data->packTimers) least = std::min(least, end);
    return least - Timer::Instance().Now();
}

TickSpan API::GetPackRemainingTime(const std::string& key) {
    const auto data = GetData();
    if (!data) return TickSpan::zero();
    const auto it = data->packTimers.find(key);
    if (it == data->packTimers.end()) return TickSpan::zero();
    return it->second - Timer::Instance().Now();
}

// Keys missing from the pack table are left out, so this can be empty while HasPacks, which looks
// only at the timers, is true.
std::vector<Config::ChapterPackRecord> API::GetTimerPacks() {
    std::vector<Config::ChapterPackRecord> packs;
    if (const auto data = GetData())
        for (const auto& [key, end] : data->packTimers)
            if (const auto* record = Find(key)) packs.push_back(*record);
    return packs;
}

// Goes by purchases left and not by time, so a pack whose timer is over can still appear.
std::vector<Config::ChapterPackRecord> API::GetCurrentPacks() {
    std::vector<Config::ChapterPackRecord> packs;
    if (const auto data = GetData())
        for (const auto& key : data->packUnlocked)
            if (const auto* record = Find(key); record && GetProductRemainingPack(key) >= 1)
                packs.push_back(*record);
    return packs;
}

// Without the count hook, nothing counts as bought and the whole stack remains. The difference can
// fall below zero, which is why callers compare with 1 rather than test for zero.
int32_t API::GetProductRemainingPack(const std::string& productId) {
    const int32_t count =
        StoreLinks::getIAPCount ? StoreLinks::getIAPCount(Config::IAPLimitType::Account, productId) : 0;
    return IAPs::API::GetStack(productId) - count;
}

bool API::HasPacks() {
    const auto data = GetData();
    return data && !data->packTimers.empty();
}

void API::OverwriteData(std::shared_ptr<Data> data) {
    OverwriteRecord(std::move(data));
}

// Ends the purchase subscription and the button's two hooks but leaves the record in its slot;
// ResetForTesting clears that as well.
void API::Dispose() {
    Purchases().Dispose();
    GameSystem::CampaignLinks::hasChapterPacks = nullptr;
    GameSystem::CampaignLinks::packLeastRemainingTime = nullptr;
}

#ifndef CLAWRUN_RELEASE
void API::ResetForTesting() {
    Dispose();
    Links::ResetForTesting();
    Slot::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::ChapterPacks

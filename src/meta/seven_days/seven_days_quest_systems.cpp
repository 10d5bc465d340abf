/*
 * Runs a quest event that opens day by day, from its first start to its final settlement.
 * Initialize finds or makes the saved record; SetupData fills it, hands its quests to the quest
 * engine and starts two timers, a daily one that opens days and an end one that pays what is still
 * unclaimed. Quest, claim and timer paths change that one record in place and save it. Live quests
 * refer to entries inside it, so those entries must stay put while registered. Points are kept in
 * the inventory instead, and the notification properties are recomputed from this state after
 * changes.
 */
#include "meta/seven_days/seven_days_quest_systems.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "config/loader/loader.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/store_links.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta/purchases/iaps_api.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/seven_days/seven_days_operations.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/reactive_property_utils.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::SevenDaysQuestSystems {
namespace {

using Quendar::Core::Result;
using Quendar::Core::TickSpan;
using Timers::Timer;
using Noti = Notification::NotiSystem;
using Inventories = Economy::Inventories::API;
using ResourceOperations = Economy::GResources::Operations::ResourceOperations;
namespace Quests = QuestSystems;

constexpr TickSpan kDailyInterval = std::chrono::hours(24);

std::shared_ptr<const Config::DaysConfig> Days() {
    return Config::Loader::Quests::SevenDays::DaysConfig();
}

std::shared_ptr<const Config::RewardsConfig> Track() {
    return Config::Loader::Quests::SevenDays::RewardsConfig();
}

// Null when the purchase table is not loaded or has no row of the key; IsBuyPremium then answers
// false and OnPurchase grants an empty list.
const Config::IAPRecord* PremiumRecord() {
    const auto table = Config::Loader::IAPConfig();
    return table ? table->Get(API::UNLOCK_PREMIUM_KEY).Value : nullptr;
}

// The flags resized to the track, keeping those of the steps that remain.
void Resize(std::optional<std::vector<bool>>& flags, size_t m) {
    // A list not made yet becomes m unclaimed steps. From {true, true, false}, m = 2 leaves {true,
    // true} and m = 4 gives {true, true, false, false}.
    if (!flags) flags.emplace();
    flags->resize(m, false);
}

}  // namespace

// The answer is a reference, so the empty fallback has to be static. With it GetStatus finds no
// slot claimed.
const std::vector<bool>& API::Flags(const std::optional<std::vector<bool>>& flags) {
    static const std::vector<bool> none;
    return flags ? *flags : none;
}

// Hands out the stored record itself, so changes through it need a Save afterwards. It throws when
// nothing is stored; IsClaimAll and HasUnclaimedQuest use Slot::Peek instead and answer false.
Data& API::Record() const {
    Data* data = Slot::Peek();
    if (!data)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "SevenDaysQuestSystems.API is not initialized");
    return *data;
}

void API::Save() {
    Slot::Save();
}

void API::Initialize() {
    // The singleton's creation: the instance is not set yet, and starting needs it.
    if (!IsExist()) return;
    const auto days = Days();
    if (!days || days->Records().Count() == 0) {
        platform::Console::Error("The fifteen-day event has no days in its day table: it does not start");
        return;
    }
    if (!Slot::IsContains()) {
        Slot::CreateNew();
        Save();
    }
    SetupData();
}

// May run again on the same record: a set end time skips the building of the days, and the
// purchase subscription is replaced, not doubled. The days must exist before registration, and the
// claim flags must fit the track before the reward property is computed from them.
void API::SetupData() {
    // A record put in place since the last start (a load): its predecessor's quests go.
    const auto record = Slot::Get();
    if (liveRecord_ && liveRecord_ != record) {
        for (const auto& quest : live_) Quests::API::Unregister(*quest);
        live_.clear();
        questStatusGroup_.clear();
    }
    liveRecord_ = record;
    auto& data = *record;
    const DateTime now = Timer::Instance().Now();
    // A default end time marks a record that was never started. The days are built once here, and
    // setting the end time below keeps later starts from wiping their progress.
    if (data.endTime == DateTime()) {
        const auto days = Days();
        const int32_t n = days->Records().Count();
        data.questStacks.clear();
        // Reserved whole: each record is registered as soon as it is made, and must stay put.
        data.questStacks.reserve(static_cast<size_t>(n));
        for (int32_t k = 1; k <= n; ++k) CreateStack(data, k);
        auto& first = data.questStacks.front();
        first.status = Status::Active;
        for (auto& quest : first.quests) quest.status = Status::Active;
        // Counted from midnight of the starting day, not from the moment of the start. An event
        // begun at 18:00 has a first day of 6 hours, and its later days open at midnights.
        data.endTime = now.Date() + std::chrono::hours(24 * TOTAL_DAYS);
    }
    const auto track = Track();
    const size_t m = track ? static_cast<size_t>(track->Records().Count()) : 0;
    if (!data.standardClaimedRewards) {
        data.standardClaimedRewards = std::vector<bool>(m, false);
        data.premiumClaimedRewards = std::vector<bool>(m, false);
    } else if (data.standardClaimedRewards->size() != m) {
        Resize(data.standardClaimedRewards, m);
        Resize(data.premiumClaimedRewards, m);
    }
    Save();
    purchase_.Dispose();
    std::weak_ptr<API> weak = weak_from_this();
    purchase_ = IAPs::API::OnPurchase.Subscribe([weak](const Result<std::string>& result) {
        if (auto self = weak.lock()) self->OnPurchase(result);
    });
    // The event ran out while the game was closed: it is settled at once, and no quest is
    // registered or timer started for it.
    if (now > data.endTime) {
        EndTimer_OnFinished();
        return;
    }
    UpdateHasRewardProperty();
    RegisterQuests(data);
    StartEndTimer(data);
    StartDailyTask();
}

// Appends the day of a 1-based table key, which therefore sits at key - 1 in questStacks. The
// caller must have reserved room. A key without a row still leaves an empty stack, so the days
// after it keep their positions.
void API::CreateStack(Data& data, int32_t key) {
    const auto days = Days();
    const auto* day = days->Get(key).Value;
    auto& stack = data.questStacks.emplace_back();
    stack.configId = key;
    if (!day) return;
    stack.status = day->previousIndex == 0 ? Status::Active : Status::Inactive;
    // Growth during the loop would move records that RegisterQuest has already tied to live
    // quests.
    stack.quests.reserve(day->quests.size());
    for (size_t p = 0; p < day->quests.size(); ++p) {
        stack.quests.push_back(Quests::API::CreateNewQuestData(static_cast<int32_t>(p), day->quests[p].id));
        RegisterQuest(stack.quests.back());
    }
}

// May be called repeatedly for one record, as the daily pass does. The live quest is looked up by
// the record's address, because the one the engine holds need not be the one just created.
void API::RegisterQuest(QuestDataRecord& record) {
    auto quest = Quests::Quest::Create(record, shared_from_this());
    if (!quest) return;
    Quests::API::Register(quest);
    // The engine keeps one live quest per record; ours follows it.
    const auto& liveSet = Quests::API::Quests();
    const auto it = std::find_if(liveSet.begin(), liveSet.end(),
                                 [&record](const auto& q) { return &q->QuestData() == &record; });
    if (it == liveSet.end()) return;
    if (std::find(live_.begin(), live_.end(), *it) == live_.end()) live_.push_back(*it);
}

// Locked days are registered along with open ones. Clearing the group first drops the
// subscriptions of an earlier run; the new ones capture a bare this, so Dispose must clear them
// too.
void API::RegisterQuests(Data& data) {
    questStatusGroup_.clear();
    for (auto& stack : data.questStacks) {
        if (stack.status != Status::Inactive && stack.status != Status::Active) continue;
        for (auto& record : stack.quests) {
            RegisterQuest(record);
            auto& statuses = Noti::Quests::QuestStatuses();
            const auto entry = statuses.find(record.id);
            if (entry == statuses.end() || !entry->second) continue;
            questStatusGroup_.push_back(
                entry->second->Subscribe([this](Status) { UpdateUnclaimedQuestProperty(false); }));
        }
    }
}

void API::StartEndTimer(const Data& data) {
    auto& timer = Timer::Instance();
    std::weak_ptr<API> weak = weak_from_this();
    (void)timer.RegisterListener(END_TIMER_KEY, {data.endTime - timer.Now(), [weak] {
                                                     if (auto self = weak.lock()) self->EndTimer_OnFinished();
                                                 }});
}

// The pass runs once right away to open days whose midnights went by while the game was closed.
// With 6 hours left today, the task's last argument is 18 hours, the part of the day already gone.
void API::StartDailyTask() {
    DailyTimer_OnFinished();
    std::weak_ptr<API> weak = weak_from_this();
    Timer::Instance().RegisterIntervalTask(DAILY_TIMER_KEY,
                                           std::make_shared<Timers::IntervalTask>(
                                               DAILY_TIMER_KEY, kDailyInterval, [](TickSpan) {},
                                               [weak] {
                                                   if (auto self = weak.lock()) self->DailyTimer_OnFinished();
                                               },
                                               kDailyInterval - Timer::GetToEndOfTheDayTimeSpan()));
}

void API::DailyTimer_OnFinished() {
    auto& data = Record();
    const TickSpan left = data.endTime - Timer::Instance().Now();
    const float days = static_cast<float>(static_cast<double>(left.count()) / DateTime::kTicksPerDay);
    const int32_t d = static_cast<int32_t>(std::ceil(days));
    // Half a day into the event, TOTAL_DAYS - 0.5 days are left; rounding up gives d = TOTAL_DAYS
    // and last = 0, so just the first day opens. At the next midnight d is one less and last is 1.
    // The cap keeps the index within the table's days when there are fewer of them, and a negative
    // last opens none.
    const int32_t last = std::min(TOTAL_DAYS - d, static_cast<int32_t>(data.questStacks.size()) - 1);
    for (int32_t i = 0; i <= last; ++i) {
        auto& stack = data.questStacks[static_cast<size_t>(i)];
        stack.Active();
        for (auto& record : stack.quests) RegisterQuest(record);
    }
    platform::StartLoggingFailures([] { return Operations::RefreshPopupAsync({}); });
    Save();
}

// Pays before the feature is finished and the popup hidden. A second call pays nothing more, since
// the quests settled by the first are already marked claimed.
void API::EndTimer_OnFinished() {
    ClaimAllRewards();
    Features::API::FinishSevenDaysQuests();
    ProgressionLinks::Call(ProgressionLinks::refreshCampaign);
    platform::StartLoggingFailures([] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
            GameSystem::PopupIndex::SevenDayQuest, {});
    });
}

// Matches a saved record to its table row by day key and quest id. A save can hold ids the table
// does not, so null is an expected answer: the caller skips that quest and leaves its status
// alone.
const Config::QuestStackQuest* API::FindEntry(const QuestStack& stack, const QuestDataRecord& record) {
    const auto days = Days();
    const auto* day = days ? days->Records().Find(stack.configId) : nullptr;
    if (!day) {
        platform::Console::Warning("The fifteen-day event's day " + std::to_string(stack.configId) +
                                   " is not in the day table: its quest " + std::to_string(record.id) +
                                   " is skipped");
        return nullptr;
    }
    for (const auto& entry : day->quests)
        if (entry.id == record.id) return &entry;
    platform::Console::Warning("The fifteen-day event's day " + std::to_string(stack.configId) +
                               " has no quest " + std::to_string(record.id) + ": it is skipped");
    return nullptr;
}

void API::ClaimAllRewards() {
    auto& data = Record();
    std::vector<Resource> granted;
    for (auto& stack : data.questStacks) {
        // Days that are locked or already claimed are passed over, whatever their quests say.
        if (stack.status != Status::Active) continue;
        for (auto& record : stack.quests) {
            if (record.status != Status::Unclaimed) continue;
            const auto* entry = FindEntry(stack, record);
            if (!entry) continue;
            for (const auto& resource : entry->rewards) {
                // The list just feeds the reward popup; the payment is the AddResource call. A
                // quest worth 15 diamonds and 10 points adds the diamonds here and the points
                // through AddXp below.
                granted.push_back(resource);
                Inventories::AddResource(resource);
            }
            AddXp(entry->xp);
            record.status = Status::Claimed;
        }
    }
    platform::StartLoggingFailures([granted = std::move(granted)]() mutable {
        return ResourceOperations::ShowMergedRewardsAsync(std::move(granted), nullptr,
                                                          platform::ApplicationExitToken());
    });
    Save();
}

// Null stands for a fresh record. The live quests still refer to the old record, which liveRecord_
// keeps alive until they are unregistered, so it is replaced last. The new record's quests are not
// registered here; SetupData does that.
void API::OverwriteData(std::shared_ptr<Data> data) {
    if (data)
        Slot::CreateNew(std::move(data));
    else
        Slot::CreateNew();
    Save();
    for (const auto& quest : live_) Quests::API::Unregister(*quest);
    live_.clear();
    questStatusGroup_.clear();
    liveRecord_ = Slot::Get();
}

void API::Dispose(bool isDisposing) {
    if (isDisposing) return;
    questStatusGroup_.clear();
    if (Timer::IsExist()) Timer::Instance().UnregisterIntervalTask(DAILY_TIMER_KEY);
    purchase_.Dispose();
}

// The quest's record lies inside the stored data, so saving the whole covers it and the argument
// is not needed.
platform::Task<> API::SaveAsync(const QuestSystems::Quest&, platform::CancellationToken) {
    Save();
    return platform::CompletedTask();
}

// New points can reach a step of the track, hence the recomputed reward property.
void API::AddXp(int32_t xp) {
    Inventories::AddResource(Resource::EventExp(EventEXPType::SevenQuest, xp));
    UpdateHasRewardProperty();
}

int32_t API::GetXp() const {
    return Inventories::GetResource(ResourceType::Experience,
                                    Id(static_cast<int32_t>(ExperienceType::Event)));
}

// The index is the day's position in questStacks, from 0; one out of range changes and saves
// nothing.
void API::UpdateQuest(const QuestStack& newStack, int32_t index) {
    auto& data = Record();
    if (index < 0 || static_cast<size_t>(index) >= data.questStacks.size()) return;
    auto& stack = data.questStacks[static_cast<size_t>(index)];
    // The services hand the stored stack itself; a copy is taken in place, so the live quests
    // keep pointing at its records.
    if (&stack != &newStack) stack = newStack;
    Save();
    UpdateUnclaimedQuestProperty(false);
}

// Marks the step as claimed and grants nothing itself. An index outside the flags sets none, and
// claiming twice leaves the flag as it is.
void API::ClaimStandardRewards(int32_t index) {
    auto& flags = Record().standardClaimedRewards;
    if (flags && index >= 0 && static_cast<size_t>(index) < flags->size())
        (*flags)[static_cast<size_t>(index)] = true;
    Save();
    UpdateHasRewardProperty();
}

void API::ClaimPremiumRewards(int32_t index) {
    auto& flags = Record().premiumClaimedRewards;
    if (flags && index >= 0 && static_cast<size_t>(index) < flags->size())
        (*flags)[static_cast<size_t>(index)] = true;
    Save();
    UpdateHasRewardProperty();
}

// A claim outranks the points, and an index outside the list counts as not claimed. For a step of
// 40 points, 39 give Active and 40 give Unclaimed.
Status API::GetStatus(int32_t index, int32_t currentXp, int32_t maxXp, const std::vector<bool>& claimedList) {
    if (index >= 0 && static_cast<size_t>(index) < claimedList.size() &&
        claimedList[static_cast<size_t>(index)])
        return Status::Claimed;
    return currentXp < maxXp ? Status::Active : Status::Unclaimed;
}

bool API::IsBuyPremium() const {
    const auto* record = PremiumRecord();
    if (!record) return false;
    const int32_t count =
        StoreLinks::getIAPCount ? StoreLinks::getIAPCount(record->iapLimitType, record->dataKey) : 0;
    // The first test matters when maxStack is 0: without it, zero purchases would count as bought.
    return count > 0 && count >= record->maxStack;
}

bool API::IsClaimAll() const {
    const auto track = Track();
    const auto* data = Slot::Peek();
    if (!track || !data) return false;
    const int32_t xp = GetXp();
    const bool premium = IsBuyPremium();
    for (const auto& [key, step] : track->Records()) {
        // Track keys start at 1, claim flags at 0. The premium side counts once bought: at 40
        // points, with the 40-point step's standard reward claimed and premium closed, that step
        // gives nothing to claim.
        const int32_t slot = key - 1;
        if (GetStatus(slot, xp, step.xp, Flags(data->standardClaimedRewards)) == Status::Unclaimed)
            return true;
        if (premium && GetStatus(slot, xp, step.xp, Flags(data->premiumClaimedRewards)) == Status::Unclaimed)
            return true;
    }
    return false;
}

bool API::HasUnclaimedQuest() const {
    const auto* data = Slot::Peek();
    if (!data || data->questStacks.empty()) return false;
    for (const auto& stack : data->questStacks) {
        if (stack.status != Status::Active) continue;
        for (const auto& record : stack.quests)
            if (record.status == Status::Unclaimed) return true;
    }
    return false;
}

// Recomputed from the whole record rather than switched on or off, so it holds after a claim as
// well as after a completion.
void API::UpdateUnclaimedQuestProperty(bool) {
    platform::SafeSetValue(Noti::SevenDaysQuests::HasUnclaimedQuestProperty(), HasUnclaimedQuest());
}

void API::UpdateHasRewardProperty() {
    platform::SafeSetValue(Noti::SevenDaysQuests::HasRewardProperty(), IsClaimAll());
}

void API::OnPurchase(const Result<std::string>& result) {
    if (result.IsErr()) {
        ToastNotification::Show({result.Message.value_or(""), 0.5f, ToastStyle::Box});
        return;
    }
    if (result.Value != UNLOCK_PREMIUM_KEY) return;
    // The purchase makes premium steps already reached claimable, so the property can change
    // without new points.
    UpdateHasRewardProperty();
    // By its key: the store's product id of the shipped row is not the key, so a lookup by
    // product id would find nothing and the open popup would never get its grant.
    const auto* record = PremiumRecord();
    std::vector<Resource> economies = record ? record->economies : std::vector<Resource>{};
    platform::StartLoggingFailures([economies = std::move(economies)]() mutable {
        return ResourceOperations::GiveResourcesAsync(UNLOCK_PREMIUM_KEY, std::move(economies), nullptr,
                                                      platform::ApplicationExitToken());
    });
}

#ifndef CLAWRUN_RELEASE
// Subscriptions go first, then the live quests, then the record they refer to, and last the
// instance and its slot.
void API::ResetForTesting() {
    if (IsExist()) {
        auto& self = Instance();
        self.Dispose(false);
        self.live_.clear();
        self.liveRecord_.reset();
    }
    Singleton<API>::ResetForTesting();
    Slot::ResetForTesting();
}
#endif

}  // namespace Game::RetentionLayer::SevenDaysQuestSystems

/*
 * Implements the services behind the quest event's popup: the reward track, one service for each
 * day's quests, and the set of days that listens for quest changes. Operations builds them from
 * the event's stored record and shares one reward service among the days, so experience claimed on
 * a day moves the track. The day services point into the stored quest records, while the track
 * keeps statuses of its own that are updated beside the stored flags. Claims change state and
 * wallet at once; popups are mostly shown or redrawn by detached tasks whose failures are logged.
 * Release ends the subscriptions and belongs before the services are destroyed.
 */
#include "meta/seven_days/seven_days_operations.h"

#include <algorithm>
#include <utility>

#include "config/loader/loader.h"
#include "meta/economy/inventories_api.h"
#include "meta/progression/features_api.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/seven_days/seven_day_quest_popup.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/time/timer.h"
#include "platform/console.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::SevenDaysQuestSystems {
namespace {

using Quendar::Core::Result;
using Inventories = Economy::Inventories::API;
using ResourceOperations = Economy::GResources::Operations::ResourceOperations;
using GameSystem::PopupIndex;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

void Toast(const char* text) {
    ToastNotification::Show({text, 0.5f, ToastStyle::Box});
}

API& Event() {
    return API::Instance();
}

// The installed check comes first, so the port is not asked for a controller when there is none.
bool PopupOnTop() {
    return Popups::IsInstalled() && Popups::Get().GetTopPopup() == PopupIndex::SevenDayQuest;
}

// The event popup, loaded without showing it when needed; null when there is none.
platform::Task<std::shared_ptr<ISevenDayQuestPopup>> FetchPopup(platform::CancellationToken token) {
    if (!Popups::IsInstalled()) co_return nullptr;
    auto view = co_await Popups::Get().GetPopupAsync(PopupIndex::SevenDayQuest, std::move(token));
    // A view of another type turns into null here, so callers handle "no popup" and "not this
    // popup" with the same null check.
    co_return std::dynamic_pointer_cast<ISevenDayQuestPopup>(view);
}

// Takes its own copy of the list because the task can outlive the caller's. The closure is mutable
// since it hands that list on by move, so it is good for one run.
void ShowMergedLater(std::vector<Resource> resources) {
    platform::StartLoggingFailures([resources = std::move(resources)]() mutable {
        return ResourceOperations::ShowMergedRewardsAsync(std::move(resources), nullptr,
                                                          platform::ApplicationExitToken());
    });
}

}  // namespace

// ---- RewardsService ----

RewardsService::RewardsService(int32_t currentXp, bool isUnlockPremium,
                               const std::vector<bool>& standardFlags, const std::vector<bool>& premiumFlags)
    : currentXp_(currentXp), isUnlockPremium_(isUnlockPremium) {
    const auto track = Config::Loader::Quests::SevenDays::RewardsConfig();
    // Without a reward table the track stays empty: every index is then out of range and there is
    // nothing to claim.
    if (!track) return;
    int32_t i = 0;
    for (const auto& step : track->Records().Values()) {
        State state;
        state.index = i;
        state.xp = step.xp;
        state.standardReward = step.standardReward;
        state.standardStatus = API::GetStatus(i, currentXp, step.xp, standardFlags);
        state.premiumRewards = step.premiumRewards;
        // Until premium is bought, a premium reward counts as Active whatever the experience.
        // UnlockPremium works out the real status later.
        state.premiumStatus =
            isUnlockPremium ? API::GetStatus(i, currentXp, step.xp, premiumFlags) : Status::Active;
        rewards_.push_back(std::move(state));
        ++i;
    }
}

// Adds experience to the event, saves, and then brings the track's statuses up to date. The day
// services call it when quests are claimed, and its save also covers the quest records they have
// just changed.
void RewardsService::AddXp(int32_t xp) {
    auto& event = Event();
    event.AddXp(xp);
    // The total is read back from the event instead of being added up here, so the two can not
    // drift apart.
    currentXp_ = event.GetXp();
    API::Slot::Save();
    const auto data = event.GetData();
    const auto& standard = API::Flags(data->standardClaimedRewards);
    const auto& premium = API::Flags(data->premiumClaimedRewards);
    // Only Active steps are worked out again. Unclaimed and Claimed ones already have their
    // experience and keep their status.
    for (auto& step : rewards_) {
        if (step.standardStatus == Status::Active)
            step.standardStatus = API::GetStatus(step.index, currentXp_, step.xp, standard);
        if (step.premiumStatus == Status::Active)
            step.premiumStatus = API::GetStatus(step.index, currentXp_, step.xp, premium);
    }
    UpdatePopupLater();
}

// Brings this service's own statuses up to date after the purchase. It pays nothing and does not
// redraw; the popup that passes on the grant shows the change itself.
void RewardsService::UnlockPremium() {
    isUnlockPremium_ = true;
    const auto data = Event().GetData();
    const auto& premium = API::Flags(data->premiumClaimedRewards);
    for (auto& step : rewards_) {
        if (step.premiumStatus == Status::Active)
            step.premiumStatus = API::GetStatus(step.index, currentXp_, step.xp, premium);
    }
}

void RewardsService::UpdatePopupLater() {
    platform::StartLoggingFailures([this] { return UpdatePopupAsync(platform::ApplicationExitToken()); });
}

// Claims one standard reward, or shows information about it when it can not be claimed. The
// resource argument serves only that information; what is paid comes from the step itself.
void RewardsService::ClaimStandardReward(int32_t index, const Resource& resource,
                                         TooltipProcessor* tooltipProcessor) {
    if (index < 0 || static_cast<size_t>(index) >= rewards_.size()) {
        Toast("Index out of range.");
        return;
    }
    auto& step = rewards_[static_cast<size_t>(index)];
    if (step.standardStatus != Status::Unclaimed) {
        platform::Console::Log("Xp not enough.");
        ResourceOperations::ShowInfo(index, resource, tooltipProcessor);
        return;
    }
    // The stored flag and the local status change before the wallet does, so a repeated tap finds
    // the step Claimed and is not paid again.
    Event().ClaimStandardRewards(index);
    step.standardStatus = Status::Claimed;
    Inventories::AddResource(step.standardReward);
    ShowMergedLater({step.standardReward});
    UpdatePopupLater();
}

// Same course as the standard claim, with the purchase checked first, so without premium even a
// bad index gets the premium message. A step can hold several premium rewards, and they are paid
// together.
void RewardsService::ClaimPremiumRewards(int32_t index, const Resource& resource,
                                         TooltipProcessor* tooltipProcessor) {
    if (!isUnlockPremium_) {
        Toast("Required unlock premium.");
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= rewards_.size()) {
        Toast("Index out of range.");
        return;
    }
    auto& step = rewards_[static_cast<size_t>(index)];
    if (step.premiumStatus != Status::Unclaimed) {
        platform::Console::Log("Xp not enough.");
        ResourceOperations::ShowInfo(index, resource, tooltipProcessor);
        return;
    }
    Event().ClaimPremiumRewards(index);
    step.premiumStatus = Status::Claimed;
    Inventories::AddResources(step.premiumRewards);
    ShowMergedLater(step.premiumRewards);
    UpdatePopupLater();
}

// True as soon as one reward is waiting to be claimed, not when all have been. It works from the
// stored flags, and premium rewards count only once premium is unlocked.
bool RewardsService::IsClaimAll() const {
    const auto data = Event().GetData();
    if (!data) return false;
    const auto& standard = API::Flags(data->standardClaimedRewards);
    const auto& premium = API::Flags(data->premiumClaimedRewards);
    for (const auto& step : rewards_) {
        if (API::GetStatus(step.index, currentXp_, step.xp, standard) == Status::Unclaimed) return true;
        if (isUnlockPremium_ && API::GetStatus(step.index, currentXp_, step.xp, premium) == Status::Unclaimed)
            return true;
    }
    return false;
}

// Claims every waiting reward in one pass: flags are set and rewards collected first, then there
// is one save, one payment and one popup. With nothing to claim it shows a toast and returns an
// error, without saving.
Result<> RewardsService::ClaimAll() {
    auto& event = Event();
    const auto data = event.GetData();
    const int32_t xp = event.GetXp();
    std::vector<Resource> granted;
    bool claimed = false;
    for (auto& step : rewards_) {
        const size_t slot = static_cast<size_t>(step.index);
        auto& standard = data->standardClaimedRewards;
        // The flag list may be absent or shorter than the track. Such steps are passed over, which
        // keeps the write below inside the list.
        if (standard && slot < standard->size() &&
            API::GetStatus(step.index, xp, step.xp, *standard) == Status::Unclaimed) {
            (*standard)[slot] = true;
            granted.push_back(step.standardReward);
            step.standardStatus = Status::Claimed;
            claimed = true;
        }
        auto& premium = data->premiumClaimedRewards;
        if (isUnlockPremium_ && premium && slot < premium->size() &&
            API::GetStatus(step.index, xp, step.xp, *premium) == Status::Unclaimed) {
            (*premium)[slot] = true;
            granted.insert(granted.end(), step.premiumRewards.begin(), step.premiumRewards.end());
            step.premiumStatus = Status::Claimed;
            claimed = true;
        }
    }
    if (!claimed) {
        Toast("Can not claim all reward.");
        return Result<>::Err(std::string());
    }
    // The flags were written straight into the record and not through the event's claim methods,
    // so the save and the update of the reward notification are done here.
    API::Slot::Save();
    event.UpdateHasRewardProperty();
    Inventories::AddResources(granted);
    ShowMergedLater(std::move(granted));
    UpdatePopupLater();
    return Result<>::Ok();
}

platform::Task<> RewardsService::UpdatePopupAsync(platform::CancellationToken token) {
    auto popup = co_await FetchPopup(std::move(token));
    if (popup) popup->UpdateRewards(*this);
}

// ---- DayService ----

DayService::DayService(int32_t day, QuestStack& stack, std::shared_ptr<RewardsService> rewards)
    : day_(day), stack_(&stack), rewards_(std::move(rewards)) {
    quests_.reserve(stack.quests.size());
    for (auto& record : stack.quests) quests_.push_back(Build(record));
}

DayService::State DayService::Build(QuestDataRecord& record) const {
    State state;
    // The state points at the stored record instead of copying it, so a write through it changes
    // the event's own data. The stack's quest list must therefore not be moved while the service
    // is in use.
    state.data = &record;
    // A quest without a table row keeps the default goal, and below, one without an entry in the
    // stack keeps the default experience and rewards.
    if (const auto table = Config::Loader::Quests::Config())
        if (const auto* row = table->Get(record.id).Value) state.goal = row->goal;
    if (const auto* entry = API::FindEntry(*stack_, record)) {
        state.xp = entry->xp;
        state.economies = entry->rewards;
    }
    return state;
}

platform::Task<> DayService::SelectAsync(const std::vector<int32_t>& options,
                                         platform::CancellationToken token) {
    // The first option is the quest's index within the day, not its place on the screen. SortQuest
    // moves the places, so the quest is looked up by that index. Without options it becomes -1 and
    // is refused.
    const int32_t k = options.empty() ? -1 : options.front();
    const auto it = std::find_if(quests_.begin(), quests_.end(),
                                 [k](const State& s) { return s.data && s.data->index == k; });
    if (k < 0 || static_cast<size_t>(k) >= quests_.size() || it == quests_.end()) {
        Toast("Invalid quest!");
        co_return;
    }
    auto& record = *it->data;
    switch (record.status) {
        case Status::Inactive:
            Toast("Quest Locked");
            co_return;
        case Status::Active:
            Toast("GOTO!");
            co_return;
        case Status::Claimed:
            Toast("Claimed");
            co_return;
        case Status::Unclaimed:
            break;
    }
    // Marked as claimed before anything is paid or awaited, so selecting the quest again while the
    // reward popup is open only gives the "Claimed" toast.
    record.status = Status::Claimed;
    record.progress = it->goal;
    *it = Build(record);
    // Copies, because the coroutine goes on using them across the await below, whatever happens to
    // the quest list meanwhile.
    const auto economies = it->economies;
    const int32_t xp = it->xp;
    Event().UpdateQuest(*stack_, day_);
    Inventories::AddResources(economies);
    rewards_->AddXp(xp);
    // The rewards popup and the redraw of the day run side by side, and the method ends when both
    // have.
    co_await platform::WhenAll(ResourceOperations::ShowMergedRewardsAsync(economies, nullptr, token),
                               RefreshQuestPopupAsync(token));
}

// Claims all waiting quests of the day, adding up their experience so that the track moves and the
// record is saved once. Two quests worth 10 and 20 lead to a single AddXp(30). A locked day or
// nothing to claim gives a toast and an error.
Result<> DayService::ClaimAll() {
    if (IsDayLocked()) {
        Toast("Locked");
        return Result<>::Err(std::string());
    }
    std::vector<Resource> granted;
    int32_t total = 0;
    bool claimed = false;
    for (auto& state : quests_) {
        if (!state.data || state.data->status != Status::Unclaimed) continue;
        granted.insert(granted.end(), state.economies.begin(), state.economies.end());
        state.data->progress = state.goal;
        state.data->status = Status::Claimed;
        // Building the state again keeps the list in step with the record just changed; the
        // experience added next is read from the new state.
        state = Build(*state.data);
        total += state.xp;
        claimed = true;
    }
    if (!claimed) {
        Toast("Can not claim all day quests");
        return Result<>::Err(std::string());
    }
    rewards_->AddXp(total);
    Event().UpdateQuest(*stack_, day_);
    Inventories::AddResources(granted);
    ShowMergedLater(std::move(granted));
    RefreshLater();
    return Result<>::Ok();
}

// Tells whether the quest belongs to this day. The comparison is by address: it matches only a
// quest that works on the very record this day holds, not one with equal contents.
Result<bool> DayService::UpdateQuest(const QuestSystems::Quest& quest) const {
    for (const auto& state : quests_)
        if (state.data == &quest.QuestData()) return Result<bool>::Ok(true);
    return Result<bool>::Err("Not update");
}

// As on the reward track, true when at least one quest can be claimed.
bool DayService::IsClaimAll() const {
    return std::any_of(quests_.begin(), quests_.end(), [](const State& s) { return IsClaimQuest(s); });
}

// Puts claimed quests last and the others by descending status value. Within one status the higher
// index comes first: indexes 0, 2, 1 become 2, 1, 0. A state without a record is treated as
// Inactive with index 0.
void DayService::SortQuest() {
    std::stable_sort(quests_.begin(), quests_.end(), [](const State& a, const State& b) {
        const Status sa = a.data ? a.data->status : Status::Inactive;
        const Status sb = b.data ? b.data->status : Status::Inactive;
        if (sa != sb) {
            if (sa == Status::Claimed) return false;
            if (sb == Status::Claimed) return true;
            return sa > sb;
        }
        const int32_t ia = a.data ? a.data->index : 0;
        const int32_t ib = b.data ? b.data->index : 0;
        return ia > ib;
    });
}

// Zero without event data; once the end time has passed the result is negative, so callers should
// not take it for a plain countdown.
Quendar::Core::TickSpan DayService::GetRemainingTime() const {
    const auto data = Event().GetData();
    return data ? data->endTime - Timers::Timer::Instance().Now() : Quendar::Core::TickSpan::zero();
}

platform::Task<> DayService::RefreshQuestPopupAsync(platform::CancellationToken token) {
    auto popup = co_await FetchPopup(std::move(token));
    if (popup) popup->UpdateQuest(*this);
}

void DayService::RefreshLater() {
    platform::StartLoggingFailures(
        [this] { return RefreshQuestPopupAsync(platform::ApplicationExitToken()); });
}

// ---- MissionsService ----

MissionsService::MissionsService(std::vector<QuestStack>& stacks, std::shared_ptr<RewardsService> rewards) {
    days_.reserve(stacks.size());
    for (size_t i = 0; i < stacks.size(); ++i) {
        // Each day keeps a pointer to its stack, so the stacks must stay where they are for as
        // long as the services live. The position in the list is the day number, counted from 0.
        days_.push_back(std::make_shared<DayService>(static_cast<int32_t>(i), stacks[i], rewards));
        // If several stacks are Active the last one wins; if none is, the current day keeps its
        // initial value.
        if (stacks[i].status == Status::Active) currentDay_ = static_cast<int32_t>(i);
    }
    const auto notify = [this](const std::shared_ptr<QuestSystems::Quest>& quest) {
        if (quest) UpdateQuest(*quest);
    };
    // Completion and change are handled alike. Both subscriptions hold a callback that uses this
    // object, and Release ends them.
    completed_ = QuestSystems::API::CompleteQuest().Subscribe(notify);
    changed_ = QuestSystems::API::ChangedQuest().Subscribe(notify);
}

Result<std::shared_ptr<DayService>> MissionsService::GetDayService(int32_t day) const {
    if (day < 0 || static_cast<size_t>(day) >= days_.size())
        return Result<std::shared_ptr<DayService>>::Err("Service not found");
    return Result<std::shared_ptr<DayService>>::Ok(days_[static_cast<size_t>(day)]);
}

Result<> MissionsService::ClaimAll(int32_t day) {
    auto service = GetDayService(day);
    if (service.IsErr()) return Result<>::Err(std::string());
    return service.Value->ClaimAll();
}

// Reads the shared notification value instead of going through the days held here.
bool MissionsService::HasUnclaimedQuest() const {
    return Notification::NotiSystem::SevenDaysQuests::HasUnclaimedQuestProperty().Value();
}

// Reacts to a changed quest: saves if the quest belongs to one of the days, then redraws the
// selected day if the popup is on top. Quests of other features arrive here too and cause no save.
void MissionsService::UpdateQuest(const QuestSystems::Quest& quest) {
    bool found = false;
    for (const auto& day : days_)
        if (!day->UpdateQuest(quest).IsErr()) found = true;
    if (found) API::Slot::Save();
    auto selected = GetDayService(selectedDay_);
    if (selected.IsErr() || !PopupOnTop()) return;
    auto day = selected.Value;
    // The closure holds a share of the day's service, not a pointer to this object.
    platform::StartLoggingFailures(
        [day] { return day->RefreshQuestPopupAsync(platform::ApplicationExitToken()); });
}

void MissionsService::Release() {
    completed_.Dispose();
    changed_.Dispose();
}

// ---- Operations ----

Operations::Operations() {
    auto& event = Event();
    const auto data = event.GetData();
    // The services below are built on the record's own lists, so without a loaded record there is
    // nothing to build and the constructor throws.
    if (!data)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "SevenDaysQuestSystems.API is not initialized");
    // The rewards come before the missions, because each day receives this shared service to pay
    // its experience into.
    rewards_ = std::make_shared<RewardsService>(event.GetXp(), event.IsBuyPremium(),
                                                API::Flags(data->standardClaimedRewards),
                                                API::Flags(data->premiumClaimedRewards));
    missions_ = std::make_unique<MissionsService>(data->questStacks, rewards_);
    finished_ = Features::API::FinishedFeature().Subscribe([this](FeaturesType type) {
        // Only the end of this event's feature while its popup is on top leads to hiding it. Any
        // other notice returns here and leaves the subscription in place; the one that hides the
        // popup also ends it.
        if (type != FeaturesType::UnlockSevenDaysQuest || !PopupOnTop()) return;
        platform::StartLoggingFailures([] {
            return Popups::Get().HidePopupAsync(PopupIndex::SevenDayQuest, platform::ApplicationExitToken());
        });
        finished_.Dispose();
    });
}

void Operations::Release() {
    finished_.Dispose();
    if (missions_) missions_->Release();
}

void Operations::OpenPopup(platform::CancellationToken token) {
    platform::StartLoggingFailures(
        [token] { return Popups::Get().ShowPopupAsync(PopupIndex::SevenDayQuest, nullptr, token); });
}

platform::Task<> Operations::RefreshPopupAsync(platform::CancellationToken token) {
    // Checked before fetching, since fetching would load a popup that is not there yet.
    if (!PopupOnTop()) co_return;
    // The token is copied, not moved, because the refresh below needs it again.
    auto popup = co_await FetchPopup(token);
    if (popup) co_await popup->RefreshAsync(nullptr, token);
}

platform::Task<> Operations::UpdatePopupWhenPurchasePremiumAsync(platform::CancellationToken token) {
    auto popup = co_await FetchPopup(std::move(token));
    // The purchase state is read after the popup has loaded, so it is the state at the time of
    // drawing.
    if (popup) popup->UpdateUIWhenPurchasePremium(Event().IsBuyPremium());
}

}  // namespace Game::RetentionLayer::SevenDaysQuestSystems

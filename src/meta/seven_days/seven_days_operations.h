#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "config/values/status.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "kit/ui/tooltip_types.h"
#include "meta/quests/quest.h"
#include "platform/event.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/selector_async.h"

namespace Game::RetentionLayer::SevenDaysQuestSystems {

using QuestSystems::QuestDataRecord;
using QuestSystems::QuestStack;
using TooltipProcessor = Quendar::Core::Utils::ITooltipProcessor;

// The reward track as the open popup shows it.
class RewardsService {
public:
    struct State {
        int32_t index = 0;  // position in the table, and the step's slot in the claim flags
        int32_t xp = 0;
        Resource standardReward;
        Status standardStatus = Status::Active;
        std::vector<Resource> premiumRewards;
        Status premiumStatus = Status::Active;
    };

    RewardsService(int32_t currentXp, bool isUnlockPremium, const std::vector<bool>& standardFlags,
                   const std::vector<bool>& premiumFlags);

    int32_t CurrentXp() const { return currentXp_; }
    bool IsUnlockPremium() const { return isUnlockPremium_; }
    const std::vector<State>& Rewards() const { return rewards_; }

    // Opens the premium side in this popup: the premium steps built closed take the states the
    // points and claims give them, so a reached milestone claims at once.
    void UnlockPremium();
    void AddXp(int32_t xp);
    void ClaimStandardReward(int32_t index, const Resource& resource, TooltipProcessor* tooltipProcessor);
    void ClaimPremiumRewards(int32_t index, const Resource& resource, TooltipProcessor* tooltipProcessor);
    bool IsClaimAll() const;
    Quendar::Core::Result<> ClaimAll();
    platform::Task<> UpdatePopupAsync(platform::CancellationToken token);

private:
    void UpdatePopupLater();

    int32_t currentXp_ = 0;
    bool isUnlockPremium_ = false;
    std::vector<State> rewards_;
};

// One day of the event as the open popup shows it; a tap on a quest hands back the quest
// record's `index` (not its place on screen).
class DayService final : public ISelectorAsync<int32_t> {
public:
    struct State {
        QuestDataRecord* data = nullptr;  // the stored record itself
        int32_t xp = 0;
        float goal = 0;  // 0 when the quest table has no row of the id
        std::vector<Resource> economies;
    };

    DayService(int32_t day, QuestStack& stack, std::shared_ptr<RewardsService> rewards);

    int32_t Day() const { return day_; }
    QuestStack& Stack() const { return *stack_; }
    const std::vector<State>& Quests() const { return quests_; }
    RewardsService& Rewards() const { return *rewards_; }

    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;
    Quendar::Core::Result<> ClaimAll();
    // True when the quest's record is one of this day's (by identity); "Not update" otherwise.
    Quendar::Core::Result<bool> UpdateQuest(const QuestSystems::Quest& quest) const;
    bool IsDayLocked() const { return stack_->status == Status::Inactive; }
    bool IsClaimAll() const;
    static bool IsClaimQuest(const State& state) {
        return state.data && state.data->status == Status::Unclaimed;
    }
    // Unclaimed first, then active, then locked; claimed last; ties by the higher index.
    void SortQuest();
    Quendar::Core::TickSpan GetRemainingTime() const;
    platform::Task<> RefreshQuestPopupAsync(platform::CancellationToken token);

private:
    State Build(QuestDataRecord& record) const;
    void RefreshLater();

    int32_t day_ = 0;
    QuestStack* stack_ = nullptr;
    std::vector<State> quests_;
    std::shared_ptr<RewardsService> rewards_;
};

// The days of the event, fed by every quest notification of the engine while the popup is open.
class MissionsService {
public:
    MissionsService(std::vector<QuestStack>& stacks, std::shared_ptr<RewardsService> rewards);
    ~MissionsService() { Release(); }
    MissionsService(const MissionsService&) = delete;
    MissionsService& operator=(const MissionsService&) = delete;

    // The last open day when the service was built (0 when none is).
    int32_t CurrentDay() const { return currentDay_; }
    int32_t SelectedDay() const { return selectedDay_; }
    const std::vector<std::shared_ptr<DayService>>& DayServices() const { return days_; }

    Quendar::Core::Result<std::shared_ptr<DayService>> GetDayService(int32_t day) const;
    Quendar::Core::Result<> ClaimAll(int32_t day);
    void SelectDay(int32_t day) { selectedDay_ = day; }
    bool HasUnclaimedQuest() const;
    void UpdateQuest(const QuestSystems::Quest& quest);
    void Release();

private:
    int32_t currentDay_ = 0;
    int32_t selectedDay_ = 0;
    std::vector<std::shared_ptr<DayService>> days_;
    platform::Subscription completed_;
    platform::Subscription changed_;
};

// What the event popup works with from its set-up to its hiding.
class Operations {
public:
    Operations();
    ~Operations() { Release(); }
    Operations(const Operations&) = delete;
    Operations& operator=(const Operations&) = delete;

    MissionsService& Missions() const { return *missions_; }
    RewardsService& Rewards() const { return *rewards_; }
    std::shared_ptr<RewardsService> RewardsPtr() const { return rewards_; }

    void Release();

    // Shows the event popup (not awaited; a failure is logged).
    static void OpenPopup(platform::CancellationToken token);
    // Refreshes the event popup when it is on top.
    static platform::Task<> RefreshPopupAsync(platform::CancellationToken token);
    static platform::Task<> UpdatePopupWhenPurchasePremiumAsync(platform::CancellationToken token);

private:
    std::shared_ptr<RewardsService> rewards_;
    std::unique_ptr<MissionsService> missions_;
    platform::Subscription finished_;
};

}  // namespace Game::RetentionLayer::SevenDaysQuestSystems

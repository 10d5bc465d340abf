#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/meta/days_config.h"
#include "config/tables/meta/iap_config.h"
#include "config/tables/meta/rewards_config.h"
#include "config/values/status.h"
#include "core/data/i_data.h"
#include "core/data/rune.h"
#include "core/result.h"
#include "core/singletons/singleton.h"
#include "core/singletons/static_disposer.h"
#include "core/time/date_time.h"
#include "meta/quests/quest.h"
#include "platform/event.h"

namespace Game::RetentionLayer::SevenDaysQuestSystems {

using Quendar::Core::DateTime;
using QuestSystems::QuestDataRecord;
using QuestSystems::QuestStack;

// "SevenDaysQuestData": the fifteen days of quests, both tracks' claim flags and the end. The
// zero end means the event never started. Event points are not here: they are the wallet's
// event experience. Whether the premium track is bought is not here either: it follows the
// account's purchase count.
struct Data : Quendar::Core::IData {
    std::vector<QuestStack> questStacks;  // entry i: the day keyed i + 1
    std::optional<std::vector<bool>> standardClaimedRewards;
    std::optional<std::vector<bool>> premiumClaimedRewards;
    DateTime endTime;

    Data() { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(questStacks), FIELD(standardClaimedRewards),
                      FIELD(premiumClaimedRewards), FIELD(endTime))

// The fifteen-day quest event: builds every day's quests at its start, opens one more day at
// each midnight of the meta clock, keeps the reward track's claim flags, listens for the premium
// purchase and settles the unclaimed quests of open days at its end. It is the provider of every
// event quest. The feature facade starts it, possibly more than once in one process. Main thread.
class API final : public Quendar::Core::Singleton<API>,
                  public Quendar::Core::IStaticDisposer,
                  public IQuestProvider,
                  public std::enable_shared_from_this<API> {
public:
    using Slot = Quendar::Core::Rune<Data>;

    static constexpr int32_t VERSION = 1;
    static constexpr int32_t TOTAL_DAYS = 15;
    static constexpr const char* END_TIMER_KEY = "seven_days_quest_end_timer";
    static constexpr const char* DAILY_TIMER_KEY = "seven_days_quest_daily_timer";
    static constexpr const char* UNLOCK_PREMIUM_KEY = "battle_pass_7d_event";

    // Starts the event on the stored record (a new one when none is stored). The singleton's own
    // creation calls this too, before the instance exists: that call does nothing.
    void Initialize() override;

    // The stored record; null before the start.
    std::shared_ptr<Data> GetData() const { return Slot::Get(); }
    // `data` (none: a new record) becomes the stored record and is saved. The live quests of the
    // record it replaces leave the quest engine: they would point into a record nobody keeps.
    void OverwriteData(std::shared_ptr<Data> data);
    // false: the quest red-dot group, the daily task and the purchase listener end; the end
    // countdown and the live quests stay. true: nothing.
    void Dispose(bool isDisposing) override;

    platform::Task<> SaveAsync(const QuestSystems::Quest& quest, platform::CancellationToken token) override;

    // Event points into the wallet, then the reward red dot.
    void AddXp(int32_t xp);
    int32_t GetXp() const;
    // Puts `newStack` at day `index`, saves and updates the quest red dot.
    void UpdateQuest(const QuestStack& newStack, int32_t index);
    // Set one step's claim flag, save, update the reward red dot. They grant nothing.
    void ClaimStandardRewards(int32_t index);
    void ClaimPremiumRewards(int32_t index);
    static Status GetStatus(int32_t index, int32_t currentXp, int32_t maxXp,
                            const std::vector<bool>& claimedList);
    bool IsBuyPremium() const;
    bool IsClaimAll() const;
    bool HasUnclaimedQuest() const;
    void UpdateUnclaimedQuestProperty(bool value);
    void UpdateHasRewardProperty();
    // The end's settlement: the unclaimed quests of open days.
    void ClaimAllRewards();

    void OnPurchase(const Quendar::Core::Result<std::string>& result);
    void DailyTimer_OnFinished();
    void EndTimer_OnFinished();

    // The day table's entry of a record: its quest's xp and rewards; none (and one warning) when
    // the day key or the quest id is not in the table.
    static const Config::QuestStackQuest* FindEntry(const QuestStack& stack, const QuestDataRecord& record);
    // The record's flag arrays, empty before the start.
    static const std::vector<bool>& Flags(const std::optional<std::vector<bool>>& flags);

    // Whether the purchase listener is on (tests and the listing).
    bool IsListening() const { return static_cast<bool>(purchase_); }

#ifndef CLAWRUN_RELEASE
    // Disposes the instance as the quit does, forgets it and empties the record's slot (tests).
    static void ResetForTesting();
#endif

private:
    void SetupData();
    void CreateStack(Data& data, int32_t key);
    void RegisterQuests(Data& data);
    void RegisterQuest(QuestDataRecord& record);
    void StartEndTimer(const Data& data);
    void StartDailyTask();
    void Save();
    Data& Record() const;

    // The record the live quests point into, kept while they live.
    std::shared_ptr<Data> liveRecord_;
    std::vector<std::shared_ptr<QuestSystems::Quest>> live_;
    std::vector<platform::Subscription> questStatusGroup_;
    platform::Subscription purchase_;
};

}  // namespace Game::RetentionLayer::SevenDaysQuestSystems

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/tables/meta/goods.h"
#include "config/values/resource.h"
#include "core/data/i_data.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "meta/feature_facade.h"
#include "platform/json/fields.h"
#include "platform/random/random_stream.h"

namespace platform {
// Stored as its one field, so a saved idle record keeps its drops' stream.
RECORD_FIELDS(RandomStream, FIELD(state))
}  // namespace platform

namespace Game::RetentionLayer::Idles {

enum class QuickClaimType : uint8_t { Energy = 0, Ads = 1 };

// The idle rewards' progress ("IdleData").
struct IdleData : Quendar::Core::IData {
    struct QuickClaimData {
        int32_t todayQuickClaimByEnergyCount = 0;
        int32_t todayQuickClaimByAdsCount = 0;
    };

    // Banked rewards, one entry per kind, none below 1.
    std::vector<Resource> unclaimedResources;
    platform::RandomStream random;
    // 0 or less: the feature has not started.
    int32_t rewardId = 0;
    Quendar::Core::DateTime lastWithdrawTime = Quendar::Core::DateTime::MinValue;
    Quendar::Core::DateTime finishTime = Quendar::Core::DateTime::MinValue;
    QuickClaimData quickClaimData;
    Quendar::Core::DateTime lastLoginDateTime = Quendar::Core::DateTime::MinValue;

    void SetDefaultValue() override;
};
RECORD_FIELDS(IdleData::QuickClaimData, FIELD(todayQuickClaimByEnergyCount), FIELD(todayQuickClaimByAdsCount))
RECORD_FIELDS_DERIVED(IdleData, Quendar::Core::IData, FIELD(unclaimedResources), FIELD(random),
                      FIELD(rewardId), FIELD(lastWithdrawTime), FIELD(finishTime), FIELD(quickClaimData),
                      FIELD(lastLoginDateTime))

// Rewards that accrue in whole minutes while the player is away, up to a cap, banked until
// claimed all at once; and quick claims of an hour's worth for energy or an advert.
class API : public Game::Api::FeatureFacade<IdleData, 1> {
public:
    static constexpr const char* kName = "Idles.API";
    static constexpr Quendar::Core::TickSpan MaxIdleTime = std::chrono::hours(4);
    static constexpr Quendar::Core::TickSpan Tick = std::chrono::seconds(60);
    static constexpr Quendar::Core::TickSpan QuickClaimByEnergyTimeSpan = std::chrono::hours(1);
    static constexpr Quendar::Core::TickSpan QuickClaimByAdsTimeSpan = std::chrono::hours(1);
    static constexpr int32_t kQuickClaimEnergyAmount = 10;
    static constexpr const char* TIMER_KEY = "IdleTimer";
    static constexpr const char* DAILY_TIMER_KEY = "DailyIdleTimer";

    static Resource QuickClaimEnergyCost();

    // The record (created on the first call), the cap's countdown, the red dots and the daily
    // reset; it also takes the wallet's stamina link. Safe to run twice in one start-up.
    static void Initialize();
    // `idles`, or a fresh default record when null, saved.
    static void OverwriteData(std::shared_ptr<IdleData> idles);

    // Moves the feature to the idle row of a chapter (the last row at or below it); the time so
    // far is paid at the old row first. No record: success, nothing changes.
    static Quendar::Core::Result<> UnlockReward(int32_t campaignChapterId);

    // Banks the whole ticks elapsed so far (up to the cap); the part of a tick stays.
    static std::vector<Resource> MaterializeCurrentRewards();
    // What a span pays at the current row; only the random state changes. Entries may be below 1.
    static std::vector<Resource> MaterializeRewards(Quendar::Core::TickSpan elapsedTime);
    static const std::vector<Resource>& GetUnclaimedResources();
    // Banks, grants everything banked and restarts the clock (the tick remainder is lost).
    static std::vector<Resource> ClaimAllResources();

    // Unknown types raise the argument-out-of-range error naming "quickClaimType".
    static Quendar::Core::Result<> CanQuickClaim(QuickClaimType quickClaimType);
    // The caller checks CanQuickClaim first. Entries below 1 are neither granted nor returned.
    static std::vector<Resource> QuickClaimResourcesByEnergy();
    static std::vector<Resource> QuickClaimResourcesByAds();
    static Goods<int32_t> GetQuickClaimEnergyGoods();
    static int32_t GetMaxTimesQuickClaimEnergy();
    static int32_t GetQuickClaimByAdsCount();

    static Quendar::Core::TickSpan GetMaxIdleTime();
    // The time left until the cap; negative once it is reached.
    static Quendar::Core::TickSpan GetElapsedIdleTime();
    // The part of the current tick already elapsed.
    static Quendar::Core::TickSpan GetElapsedTimeTick();
    // The row's guaranteed resources, gold and account experience per hour.
    static std::vector<Resource> TryGetGuaranteeResourcesRate();

    static void UpdateHasQuickClaimEnergy();
    static void UpdateHasQuickClaimAds();
    static void CheckRefreshDaily();
    static void RefreshData();

    // The seed of a default record's stream (the process's milliseconds unless set).
    static uint32_t DefaultRandomState();

private:
    static void OnFinish();
    static void RegisterCapCountdown();
    static std::vector<Resource> GrantQuickClaim();
};

}  // namespace Game::RetentionLayer::Idles

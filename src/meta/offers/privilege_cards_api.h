#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/tables/meta/privilege_card_config.h"
#include "config/types/privilege_type.h"
#include "core/data/i_data.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "meta/feature_facade.h"
#include "run/services/ports/privilege_cards_api.h"

namespace Game::RetentionLayer::PrivilegeCards {

using Quendar::Core::DateTime;

// "PrivilegeCardData": today's daily claims per card, the end of each timed card's last day and
// the last daily refresh. Ownership is not stored: it follows the account's purchase counters.
struct Data : Quendar::Core::IData {
    std::map<std::string, bool> dailyPackAmounts;
    std::map<std::string, DateTime> timerPackAmounts;
    DateTime lastLoginDateTime;

    Data() { Version = 1; }
    // A daily refresh: every card of the table unclaimed, as of now.
    void SetDefaultValue() override;
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(dailyPackAmounts), FIELD(timerPackAmounts),
                      FIELD(lastLoginDateTime))

// The screens' calls into the privilege-card popup, built later; empty: nothing to refresh.
struct Links {
    inline static std::function<void()> refreshPopup;
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        refreshPopup = nullptr;
    }
#endif
};

// The privilege cards: owned while the account counts a purchase of the card, timed cards lapse
// at the first start-up after their last day, every owned or free card offers one daily claim.
class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "PrivilegeCards.API";
    static constexpr const char* TIMER_KEY = "privilege_card";
    static constexpr const char* MAX_ENERGY_KEY = "MaxEnergyMonthlyCard";
    static constexpr int32_t MAX_ENERGY_BONUS = 20;

    static void Initialize();
    // None: true. Otherwise one owned card must hold every requested flag.
    static bool HasPrivilege(PrivilegeType privilegeType);
    static void OnPurchaseCompleted(const Quendar::Core::Result<std::string>& result);
    // The card's end: the last instant of the day `duration` days after today.
    static void BuyTimerPack(const std::string& id);
    // Whole days left (floor); −1 without an end.
    static int32_t GetRemainingDayTimerPack(const std::string& id);
    static bool IsProductAvailable(const std::string& productKey);
    static bool IsValidIAP(const std::string& productId);
    static bool IsOwned(const std::string& productKey);
    static bool CanClaimDailyRewards(const std::string& id);
    static void ClaimDailyRewards(const std::string& id);
    static bool HasDailyRewards();
    static void UpdateHasDailyRewards();
    static void RefreshDailyData();
    static void OnRefreshDaily();
    static void InitializeBenefits();

    static void OverwriteData(std::shared_ptr<Data> data);
    static void Dispose();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

// The run's and the adverts' questions about privileges.
class PrivilegeCardsPort final : public GameSystem::IPrivilegeCardsApi {
public:
    bool HasPrivilege(PrivilegeType type) const override { return API::HasPrivilege(type); }
};

}  // namespace Game::RetentionLayer::PrivilegeCards

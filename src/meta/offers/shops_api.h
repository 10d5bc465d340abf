#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "core/data/i_data.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "meta/feature_facade.h"

namespace Game::RetentionLayer::Shops {

using Config::ChestType;
using Quendar::Core::DateTime;

// "ShopData": today's watched adverts per chest type and for the gold top-up pack, and the
// moment of the last daily reset.
struct Data : Quendar::Core::IData {
    // Keyed by the chest type's name, as a map over the enumeration writes it.
    std::map<std::string, int32_t> chestAdsAmounts;
    // Starts used: the advert gold pack waits for the first midnight.
    int32_t topUpGoldPackAdsAmount = 1;
    DateTime lastLoginDateTime;

    Data() { Version = 1; }
    void SetDefaultValue() override;
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(chestAdsAmounts), FIELD(topUpGoldPackAdsAmount),
                      FIELD(lastLoginDateTime))

// The shop's daily advert counters, reset on the first check of a later date of the meta clock.
// No limit is enforced here: the screens compare the counters with GetMaxWatchAds.
class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Shops.API";
    static constexpr const char* TIMER_KEY = "shop";

    static void Initialize();
    // (Re)arms the daily task "shop" to end at the next midnight, then checks once.
    static void CheckRefreshDaily();
    // A later date than the last reset clears the counters (gold pack to 0) and saves.
    static void RefreshData();
    static void WatchAdsWithChestType(ChestType chestType);
    static void WatchAdsForTopUpGoldPack();
    // A chest type without an entry gets one of 0, saved.
    static int32_t GetCurrentWatchAdsWithChestType(ChestType chestType);
    static int32_t GetCurrentWatchAdsForTopUpGoldPack();
    // 3 for Gold and Silver, 0 for the rest.
    static int32_t GetMaxWatchAds(ChestType chestType);
    static DateTime GetLastLoginDateTime();

    static void OverwriteData(std::shared_ptr<Data> data);
    // Nothing to release: the daily task stays until the next CheckRefreshDaily replaces it.
    static void Dispose() {}

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::RetentionLayer::Shops

namespace Game::RetentionLayer::TopUps {

// The top-up products (diamond and gold packs): a completed purchase grants its purchase-table
// record's goods, to the screen on top or else as a mail.
class API {
public:
    API() = delete;
    static constexpr const char* DIAMOND_PACK_ADDRESS = "top_up_diamond_";
    static constexpr int32_t DIAMOND_PACK_QUANTITY = 6;
    static constexpr const char* GOLD_PACK_ADDRESS = "top_up_gold_";
    static constexpr int32_t GOLD_PACK_QUANTITY = 3;

    // Subscribed once to the purchase event, however often it runs.
    static void Initialize();
    static void Dispose();
    static void OnPurchase(const Quendar::Core::Result<std::string>& result);
    // True when the key contains a top-up prefix anywhere.
    static bool CanClaimResources(const std::string& key);
};

}  // namespace Game::RetentionLayer::TopUps

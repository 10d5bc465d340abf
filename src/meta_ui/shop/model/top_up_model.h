#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/goods.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/exchanger.h"

namespace Game::Ads {
class Service;
}

namespace Game::MetaUI::Shop {

// The six diamond packs, store products "top_up_diamond_01".."06" by pack index. What a purchase
// grants comes from the purchase table through the top-up feature, not from here.
class TopUpDiamondPackService final : public IExchanger<Resource> {
public:
    static constexpr const char* kPrefix = "top_up_diamond_";
    static constexpr int32_t kPacks = 6;

    TopUpDiamondPackService();

    const std::vector<Goods<Resource>>& goods() const override { return _goods; }
    // A store index starts the purchase; outside the list "Index out of range".
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;
    // The store's price text; empty outside the list.
    std::string GetStringCost(int32_t packIndex) const;
    // The badge's bonus, display only: -1 (none) for pack 0 and outside the list.
    int32_t GetBonusPack(int32_t packIndex) const;
    static std::string GetRecordKey(int32_t index);

private:
    std::vector<::Game::Goods<Resource>> _goods;
};

// The gold packs: pack 0 free once a day for a rewarded advert (4000 gold), packs 1 and 2 the
// store products "top_up_gold_02" and "03". Once claimed, the advert pack is sold out until one
// second after the shop's daily reset, when a countdown puts it back and rebuilds the shop's gold
// cards.
class TopUpGoldPackService final : public IExchanger<Resource> {
public:
    static constexpr const char* kPrefix = "top_up_gold_";
    static constexpr const char* DAILY_ADS_KEY = "timer_top_up_gold_pack_daily_ads";
    static constexpr const char* kAdsDescriptionKey = "watch_ads_to_gain_gold_pack";
    static constexpr const char* kBackTomorrow = "Back tomorrow for more!";
    static const Resource AdsGoldPack;

    TopUpGoldPackService();
    ~TopUpGoldPackService() override;

    const std::vector<Goods<Resource>>& goods() const override { return _goods; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;
    // For pack 0 the price of "top_up_gold_01", which has no product and which the advert card
    // never shows.
    std::string GetStringCost(int32_t packIndex) const;
    // 0 ("Free") for the advert pack, -1 for the others.
    int32_t GetBonusPack(int32_t packIndex) const;
    static std::string GetRecordKey(int32_t index);
    // Seconds until the shop's daily reset plus 2 for the advert pack; 0 for the others.
    float GetTotalTimeToNextAds(int32_t packIndex) const;

    // The advert paid out: counted, countdown armed, gold added, shown, the pack sold out.
    void ClaimAdsGold();
    // Arms the countdown that puts the advert pack back one second after the daily reset.
    void CooldownAds();
    // The advert pack's new state, then the shop's gold cards rebuilt (or "View is null!").
    void UpdateDailyTopup(GoodsState goodsState);
    platform::Task<> UpdateDailyTopupAsync();
    // Drops the countdown.
    void Dispose();

private:
    static ::Game::Goods<Resource> AdsEntry(GoodsState state);

    std::shared_ptr<Ads::Service> _adsService;
    std::vector<::Game::Goods<Resource>> _goods;
    // The countdown's callback checks it, so a service gone meanwhile is never reached.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The top-up tab's model of one visit: the diamond service, then the gold service.
class ShopViewOperation::TopUp {
public:
    TopUp();
    const std::shared_ptr<TopUpDiamondPackService>& DiamondPackService() const noexcept { return _diamond; }
    const std::shared_ptr<TopUpGoldPackService>& GoldPackService() const noexcept { return _gold; }
    // Disposes the gold service (its countdown).
    void Dispose();
    friend bool operator==(const TopUp&, const TopUp&) = default;

private:
    std::shared_ptr<TopUpDiamondPackService> _diamond;
    std::shared_ptr<TopUpGoldPackService> _gold;
};

}  // namespace Game::MetaUI::Shop

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "meta/gacha/equipment_chest.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/mode/ports/exchanger.h"

namespace Game::MetaUI::Shop {

// The service behind every equipment chest of the shop: the cost check, the key top-up, the
// rolls with their pity, the grant and the spend, the counters, the result popup and the shop's
// refresh. Everything here runs on the main thread.
class EquipmentChestOperations {
public:
    using ChestType = Config::ChestType;
    using GachaManager = RetentionLayer::GachaSystems::EquipmentChestBanner;

    static constexpr const char* BANNER_NAME = "equipment_chest_banner";
    static constexpr const char* kGachaFailed = "Gacha failed";
    static constexpr const char* kNotEnoughCurrency = "Not enough currency";
    static constexpr const char* kCannotExchange = "You cannot exchange this item.";
    static constexpr const char* kExchangeSuccessful = "Exchange successful.";
    static constexpr const char* kViewIsNull = "View is null!";
    static constexpr const char* kTopUpText =
        "You lack {0} to make a {1}-open. \nWould you like to spend {2} to fill in?";
    static constexpr float kExchangeToastDuration = 0.65f;

    // One opening request: the chest record, how many openings and the chest they are shown for.
    struct Request {
        int32_t id = -1;
        int32_t count = -1;
        ChestType chestType = ChestType::Limited;
    };

    // The key top-up offer: goods 0 is paid, goods 1 received. A confirmed exchange hides the
    // exchange popup and, a frame later, runs the callback.
    class ExchangeCostService final : public IExchanger<Resource> {
    public:
        ExchangeCostService(Resource from, Resource to, std::function<void()> exchangeCallback);
        // The wallet holds the paid amount.
        bool CanExchange() const override;
        const std::vector<Goods<Resource>>& goods() const override { return _goods; }
        // The index is ignored: there is one exchange.
        platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                              platform::CancellationToken token) override;

    private:
        std::vector<Goods<Resource>> _goods;
        std::function<void()> _exchangeCallback;
    };

    EquipmentChestOperations() = delete;

    // Opens `count` chests of record `id`. With `isSpendCost` the cost is checked first (the kind
    // of `cost` chooses the main or the alternative price) and a refusal is "Gacha failed"; an
    // advert opening checks and spends nothing.
    static platform::Task<Quendar::Core::Result<>> GachaAsync(ChestType chestType, int32_t id, int32_t count,
                                                              Resource cost, bool isSpendCost,
                                                              platform::CancellationToken token);
    // The openings themselves, shown for the last request's chest type.
    static void Gacha(int32_t id, int32_t count, const Resource& cost, bool isSpendCost);
    static platform::Task<Quendar::Core::Result<bool>> CanGacha(int32_t id, int32_t count, Resource cost,
                                                                platform::CancellationToken token);
    // Offers the missing keys of `request` for the alternative resource; returns once the popup
    // is shown.
    static platform::Task<> ShowExchangePopup(const Request& request, int32_t needAmount, Resource from,
                                              Resource to, platform::CancellationToken token);
    // After a confirmed top-up: opens exactly `request` when the wallet now covers it (else
    // "Not enough currency" and nothing opened), then refreshes the shop.
    static void ExchangeCallback(const Request& request);
    // The kept manager of `id`, rebound to a new roller and pity system (the counters are the
    // stored ones). A missing record raises, naming the id.
    static std::shared_ptr<GachaManager> GetGachaManager(int32_t id);
    // Per preset, in preset order: the openings up to and including the next one it guarantees.
    static std::vector<int32_t> GetPityTrigger(int32_t id);

    static platform::Task<> UpdateChestAsync(platform::CancellationToken token);
    static platform::Task<> UpdateDaily(std::shared_ptr<IExchanger<Resource>> controller,
                                        platform::CancellationToken token);
    static platform::Task<> UpdateRateUp(platform::CancellationToken token);

    static const std::map<int32_t, std::shared_ptr<GachaManager>>& GachaManagers() noexcept {
        return _gachaManagers;
    }
    static const std::shared_ptr<ExchangeCostService>& PendingExchange() noexcept {
        return _exchangeCostService;
    }
    // The last request (id and count -1 until the first).
    static Request CachedRequest() noexcept { return {_cacheIdSelection, _cacheCountGacha, _cacheChestType}; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    static void Gacha(ChestType shownAs, int32_t id, int32_t count, const Resource& cost, bool isSpendCost);

    inline static std::map<int32_t, std::shared_ptr<GachaManager>> _gachaManagers;
    inline static std::shared_ptr<ExchangeCostService> _exchangeCostService;
    inline static int32_t _cacheIdSelection = -1;
    inline static int32_t _cacheCountGacha = -1;
    inline static ChestType _cacheChestType = ChestType::Limited;
};

}  // namespace Game::MetaUI::Shop

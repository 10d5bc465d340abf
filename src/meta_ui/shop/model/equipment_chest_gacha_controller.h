#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/rerollable.h"

namespace Game::Ads {
class Service;
}

namespace Game::MetaUI::Shop {

// Something a rewarded advert pays for; a reroll is one advert.
class IAdWatchable : public IRerollable {};

// What a chest card sees of its chest.
class IEquipmentChestGachaController : public IAdWatchable {
public:
    // The pity progress lines.
    virtual const std::vector<std::string>& Description() const = 0;
    // The price of one opening in the main resource.
    virtual const Resource& MainCost() const = 0;
    // One and ten openings in the resource shown.
    virtual const std::vector<Resource>& Costs() const = 0;
    // The resource shown for paying, with the amount owned.
    virtual const Resource& Currency() const = 0;
    virtual platform::Task<> GachaAsync(int32_t count, bool isSpendCost,
                                        platform::CancellationToken token) = 0;
    // Shows the chest's drop rates.
    virtual void OnClickInfo() = 0;
};

// The chest behind one card: its pity lines, prices, adverts left today and its openings.
class EquipmentChestGachaController : public IEquipmentChestGachaController,
                                      public std::enable_shared_from_this<EquipmentChestGachaController> {
public:
    using ChestType = Config::ChestType;

    static constexpr const char* DAILY_ADS_KEY = "timer_equipment_pack_daily_ads";
    static constexpr const char* kAdsDescriptionKey = "watch_ads_to_gain_equipment";
    static constexpr const char* kCountError = "Gacha count must be greater than 0";
    static constexpr const char* kCannotReroll = "Cannot reroll";
    static constexpr const char* kSEpicLine = "<#E8ADFF>S-Epic</color> in <#E8ADFF>{0}</color> open(s)";
    static constexpr const char* kEpicLine = "<#E8ADFF>Epic</color> in <#E8ADFF>{0}</color> open(s)";
    static constexpr const char* kRareLine = "<#5BD0FF>Rare</color> in <#5BD0FF>{0}</color> open(s)";

    // A record that cannot be read is logged and leaves the card empty.
    EquipmentChestGachaController(ChestType chestType, int32_t configId);
    ~EquipmentChestGachaController() override;

    // The pity lines of the chest; a missing record raises, naming the id. A line whose preset
    // the record lacks is left out (logged once per record).
    static std::vector<std::string> GetDescription(ChestType type, int32_t chestId);
    // (shown resource with the amount owned, main cost, price of one opening in the shown
    // resource). A missing record raises, naming the id.
    static std::tuple<Resource, Resource, Resource> GetCost(int32_t configId, ChestType chestType);
    static bool IsCanRerollWithChestType(ChestType chestType);

    void RefreshData();

    const std::vector<std::string>& Description() const override { return _description; }
    const Resource& MainCost() const override { return _mainCost; }
    const std::vector<Resource>& Costs() const override { return _costs; }
    const Resource& Currency() const override { return _currency; }
    platform::Task<> GachaAsync(int32_t count, bool isSpendCost, platform::CancellationToken token) override;
    void OnClickInfo() override;

    int32_t MaxRerollTimes() const override { return _maxRerollTimes; }
    // Adverts left today, read live from the shop's counters.
    int32_t CurrentRerollTimes() const override;
    bool CanReroll() const override;
    bool IsNotEnoughRerollTimes() const;
    // Shows the advert; its reward opens one chest without cost.
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken token) override;
    // What a watched advert does: counts it, may arm the daily reset, opens one chest.
    void OnAdvertWatched(platform::CancellationToken token);
    // The daily reset listener, due one second after the shop's daily task ends.
    void CooldownAds();
    void Dispose();

    ChestType Type() const noexcept { return _chestType; }
    int32_t ConfigId() const noexcept { return _configId; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    std::shared_ptr<Ads::Service> _adsService;
    int32_t _configId = 0;
    ChestType _chestType = ChestType::None;
    std::vector<std::string> _description;
    Resource _mainCost;
    std::vector<Resource> _costs;
    Resource _currency;
    int32_t _maxRerollTimes = 0;
    // Dropped with the controller, so a late timer does not reach it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game::MetaUI::Shop

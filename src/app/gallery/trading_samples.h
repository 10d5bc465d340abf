#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "run/mode/ports/alchemist_popups.h"
#include "stage_events/events/merchant.h"
#include "stage_events/events/stage_event_popups.h"

namespace Game::App::Gallery {

// A merchant's day without a run, for the gallery and the preview window: six items and three
// perks for a purse of coins and gems, the rerolls, the upgrades of four held items and the
// membership. Purchases and rerolls only log; the popups are fed from these fields.
class SampleMerchant final : public StageEvents::IMerchantStorePopupController,
                             public IRerollable,
                             public IUpgradeItemController {
public:
    // The item and perk stores.
    struct ItemStore final : IBuyItemController {
        SampleMerchant* owner = nullptr;
        const std::vector<Goods<std::shared_ptr<ItemEntity>>>& goods() const override { return owner->items; }
        platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                              platform::CancellationToken) override;
        int32_t GetCurrencyAmount() const override { return owner->coins; }
    };
    struct PerkStore final : IBuyPerkController {
        SampleMerchant* owner = nullptr;
        const std::vector<Goods<int32_t>>& goods() const override { return owner->perks; }
        platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                              platform::CancellationToken) override;
        int32_t GetCurrencyAmount() const override { return owner->gems; }
    };
    SampleMerchant();
    SampleMerchant(const SampleMerchant&) = delete;
    SampleMerchant& operator=(const SampleMerchant&) = delete;

    std::vector<Goods<std::shared_ptr<ItemEntity>>> items;
    std::vector<Goods<int32_t>> perks;
    std::vector<Goods<UpgradableItem>> upgrades;
    std::map<Rarity, float> rates;
    GoodsState membership = GoodsState::CanBuy;
    int32_t coins = 245, gems = 3;
    int32_t maxRerolls = 2, freeRerolls = 1, rerolls = 0;
    int32_t upgradesMade = 1;

    std::shared_ptr<StageEvents::MerchantStorePopupState> StoreState();
    std::shared_ptr<StageEvents::BlacksmithStorePopupState> SmithState();
    std::shared_ptr<StageEvents::UpgradeItemPopupState> UpgradeState(int32_t offer);

    // IMerchantStorePopupController
    IRerollable* Rerollable() override { return this; }
    IBuyItemController* BuyItemController() const override { return const_cast<ItemStore*>(&itemStore); }
    IBuyPerkController* BuyPerkController() const override { return const_cast<PerkStore*>(&perkStore); }
    IUpgradeItemController* UpgradeItemController() const override {
        return const_cast<SampleMerchant*>(this);
    }
    GoodsState GetGoldMemberShipFeatureState() const override { return membership; }
    platform::Task<Quendar::Core::Result<>> PurchaseGoldMemberShipAsync(platform::CancellationToken) override;
    void StartUpgradeFlow() override;

    // IRerollable
    int32_t MaxRerollTimes() const override { return maxRerolls; }
    int32_t FreeRerollTimes() const override { return freeRerolls; }
    int32_t CurrentRerollTimes() const override { return rerolls; }
    bool CanReroll() const override { return rerolls < maxRerolls; }
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken) override;

    // IUpgradeItemController
    int32_t MaxExchangeTimes() const override { return 3; }
    int32_t CurrentExchangeTimes() const override { return upgradesMade; }
    const std::vector<Goods<UpgradableItem>>& goods() const override { return upgrades; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken) override;
    void SelectItemToUpgrade(int32_t index) override;
    const std::map<Rarity, float>& GetSuccessRates() const override { return rates; }

    ItemStore itemStore;
    PerkStore perkStore;
};

// A collector's visit without a run: four treasures, the second already traded. A tap only logs.
class SampleCollector final : public IExchangeItemController {
public:
    SampleCollector();
    SampleCollector(const SampleCollector&) = delete;
    SampleCollector& operator=(const SampleCollector&) = delete;

    std::vector<Goods<std::shared_ptr<ItemEntity>>> treasures;

    std::shared_ptr<StageEvents::CollectorTreasurePopupState> TreasureState();

    const std::vector<Goods<std::shared_ptr<ItemEntity>>>& goods() const override { return treasures; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken) override;
    void SelectItemToExchange(int32_t index) override;
};

// The alchemist's recipes without a run: four results (item 1005, a random Mythic, item 1023, a
// random Rare), the third locked, seven craft gems. A tap only logs.
class SampleAlchemist final : public IMergeIngredientController {
public:
    SampleAlchemist();
    SampleAlchemist(const SampleAlchemist&) = delete;
    SampleAlchemist& operator=(const SampleAlchemist&) = delete;

    std::vector<Goods<Config::AlchemistRecord>> recipes;

    std::shared_ptr<AlchemistStorePopupState> StoreState();

    const std::vector<Goods<Config::AlchemistRecord>>& goods() const override { return recipes; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken) override;
    bool IsExchangeable(int32_t) const override { return true; }
    void SelectItemToExchange(int32_t index) override;
};

// One trade with the collector without a run, choosing or with item 1002 (Epic) offered for
// treasure 1005 (Rare); its buttons only log.
std::shared_ptr<StageEvents::TradingItemPopupState> SampleTrade(bool offered);

}  // namespace Game::App::Gallery

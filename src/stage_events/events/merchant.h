#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/goods.h"
#include "config/tables/stage_events/upgrade_item_service_config.h"
#include "core/result.h"
#include "run/entities/selection/rerollable.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/factories/item_reward_factory.h"
#include "run/feature.h"
#include "run/mode/ports/exchanger.h"
#include "run/stage_event_state_data.h"
#include "stage_events/contract/stage_event_base.h"
#include "stage_events/events/stage_event_popups.h"

namespace Game::StageEvents {

using Gameplay::StageEvents::DialogueState;

// What the merchant store popup calls back: the three stores, the rerolls, the membership and
// the way into the upgrade screen.
class IMerchantStorePopupController {
public:
    virtual ~IMerchantStorePopupController() = default;
    virtual IRerollable* Rerollable() = 0;
    virtual IBuyItemController* BuyItemController() const = 0;
    virtual IBuyPerkController* BuyPerkController() const = 0;
    virtual IUpgradeItemController* UpgradeItemController() const = 0;
    virtual GoodsState GetGoldMemberShipFeatureState() const = 0;
    virtual platform::Task<Quendar::Core::Result<>> PurchaseGoldMemberShipAsync(
        platform::CancellationToken token) = 0;
    virtual void StartUpgradeFlow() = 0;
};

// The merchant store (PopupIndex::MerchantStore).
struct MerchantStorePopupState : GameSystem::IPopupState {
    IMerchantStorePopupController* controller = nullptr;
    std::function<void()> onClickPlayerInventory;
};

// A day at the merchant: six items for Coin, three perks for PerkGem, three paid upgrade attempts
// and the run-long gold membership. The offers are rebuilt each visit from the run's streams, so
// a resumed day shows the same ones; only the membership flags and extraReroll are saved.
class Merchant final : public Gameplay::StageEvents::StageEventBase,
                       public IRerollable,
                       public IMerchantStorePopupController {
public:
    static constexpr StageEventType TYPE = StageEventType::Merchant;
    static constexpr int32_t kActorId = 500;
    static constexpr const char* kAdvertKey = "watch_ads_to_merchant_store_reroll";

    enum class DiscountFlags : uint8_t { None = 0, Item = 1, Perk = 2, Upgrade = 4 };

    class BuyItemService;
    class BuyPerkService;
    class PerkRewardFactory;
    class UpgradeItemService;
    class GoldMemberShip;

    Merchant();
    ~Merchant() override;

    void Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                ICombatWorld& combatWorld) override;
    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override;
    std::string EndPhaseDialogDescription() const override;
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                 platform::CancellationToken token) override;
    // Drawn only while the hero can afford 100 Coin.
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;
    std::vector<std::shared_ptr<IFeature>> Features() const override;

    // IRerollable: one reroll past the free ones, that last one paid by an advert.
    int32_t MaxRerollTimes() const override;
    int32_t FreeRerollTimes() const override;
    int32_t CurrentRerollTimes() const override { return currentRerollTimes_; }
    bool CanReroll() const override;
    bool IsRerollFree() const { return FreeRerollTimes() - currentRerollTimes_ > 0; }
    // Succeeds before the reroll itself (which waits for the advert when no free one is left).
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken token) override;

    // IMerchantStorePopupController
    IRerollable* Rerollable() override { return this; }
    IBuyItemController* BuyItemController() const override;
    IBuyPerkController* BuyPerkController() const override;
    IUpgradeItemController* UpgradeItemController() const override;
    GoodsState GetGoldMemberShipFeatureState() const override;
    // Refused unless the membership is CanBuy, and while another purchase of it runs.
    platform::Task<Quendar::Core::Result<>> PurchaseGoldMemberShipAsync(
        platform::CancellationToken token) override;
    void StartUpgradeFlow() override;

    BuyItemService* Items() const noexcept { return items_.get(); }
    BuyPerkService* Perks() const noexcept { return perks_.get(); }
    UpgradeItemService* Upgrades() const noexcept { return upgrades_.get(); }

    // The discount replaces an earlier one in each service the flags name.
    void SetDiscount(float discount, DiscountFlags flags);
    bool HasPurchased() const;
    // Re-judges every offer, hides the upgrade popup unless `canUpgrade`, and redraws the open
    // upgrade and merchant stores.
    platform::Task<> RefreshViewAsync(bool canUpgrade, platform::CancellationToken token = {});
    void OnClickPlayerInventory();
    DialogueState GetStartPhaseDialog() const;
    std::shared_ptr<MerchantStorePopupState> StoreState();

private:
    void Reroll();
    platform::Task<> OnCompleteAdsAsync();
    platform::Task<> EnableUnlockedFeaturesAsync(platform::CancellationToken token);

    std::shared_ptr<BuyItemService> items_;
    std::shared_ptr<BuyPerkService> perks_;
    std::shared_ptr<UpgradeItemService> upgrades_;
    int32_t currentRerollTimes_ = 0;
    bool purchasingMembership_ = false;
};

constexpr Merchant::DiscountFlags operator|(Merchant::DiscountFlags a, Merchant::DiscountFlags b) {
    return static_cast<Merchant::DiscountFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlagFast(Merchant::DiscountFlags value, Merchant::DiscountFlags flag) {
    return (static_cast<uint8_t>(value) & static_cast<uint8_t>(flag)) != 0;
}

// The merchant's six item offers of one visit.
class Merchant::BuyItemService final : public IBuyItemController {
public:
    static constexpr int32_t kQuantity = 6;
    BuyItemService(BaseGameplayModeData& runData, ICombatWorld& world, Merchant& parent);

    int32_t CurrentExchangeTimes() const override { return currentExchangeTimes_; }
    // Draws six items except the current offers; a sold slot stays sold; clears the discount.
    void Initialize() override;
    const std::vector<Goods<std::shared_ptr<ItemEntity>>>& goods() const override { return _items; }
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;
    void SetDiscount(float discount) override;
    int32_t GetCurrencyAmount() const override;
    bool IsExchangeable(int32_t index) const;
    // Every slot not sold out is CanBuy when its final cost is affordable, else CannotAfford.
    void Restate();

private:
    BaseGameplayModeData& _gameplayModeData;
    ICombatWorld& _combatWorld;
    Merchant& _parent;
    std::vector<Goods<std::shared_ptr<ItemEntity>>> _items;
    Factories::ItemRewardFactory _itemRewardFactory;
    int32_t currentExchangeTimes_ = 0;
};

// The perk draws of the merchant: a perk is offered no more often than the stacks the hero can
// still take, less the copies already on the shelf; the filler perk 1000 may repeat.
class Merchant::PerkRewardFactory {
public:
    static constexpr int32_t kFillerPerkId = 1000;
    explicit PerkRewardFactory(BaseGameplayModeData& runData);

    void UpdatePool(Categories categories);
    std::vector<int32_t> GetRewardsByLevel(int32_t rewardLevel, int32_t quantity,
                                           const std::vector<int32_t>& excepts = {});
    const std::vector<const Config::PassiveRecord*>& Pool() const noexcept { return _pools; }

private:
    BaseGameplayModeData& _gameplayModeData;
    std::vector<const Config::PassiveRecord*> _pools;
};

// The merchant's three perk offers of one visit.
class Merchant::BuyPerkService final : public IBuyPerkController {
public:
    static constexpr int32_t kQuantity = 3;
    BuyPerkService(BaseGameplayModeData& runData, ICombatWorld& world, Merchant& parent);

    int32_t CurrentExchangeTimes() const override { return currentExchangeTimes_; }
    void Initialize() override;
    const std::vector<Goods<int32_t>>& goods() const override { return _perks; }
    // A slot not CanBuy is refused, and the slot is sold before the clips play.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;
    void SetDiscount(float discount) override;
    int32_t GetCurrencyAmount() const override;
    bool IsExchangeable(int32_t index) const;
    void Restate();

private:
    BaseGameplayModeData& _gameplayModeData;
    ICombatWorld& _combatWorld;
    Merchant& _parent;
    std::vector<Goods<int32_t>> _perks;
    PerkRewardFactory _perkRewardFactory;
    int32_t currentExchangeTimes_ = 0;
};

// The merchant's upgrade store: three paid attempts a visit, through the blacksmith's screens.
class Merchant::UpgradeItemService final : public IUpgradeItemController {
public:
    static constexpr int32_t kMaxExchangeTimes = 3;
    static constexpr int32_t kRefundPerkId = 3021;
    UpgradeItemService(BaseGameplayModeData& runData, ICombatWorld& world, Merchant& parent);

    int32_t MaxExchangeTimes() const override { return kMaxExchangeTimes; }
    int32_t CurrentExchangeTimes() const override { return currentExchangeTimes_; }
    // One offer per held item; exhausted, max-rank or unpriced slots are OutOfStock.
    void Restock() override;
    const std::vector<Goods<UpgradableItem>>& goods() const override { return _items; }
    // Refused before paying: an index outside the offers, no attempt left, a sold-out or max-rank
    // slot, an unaffordable cost, another attempt still running.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;
    // Kept for the restocks, which judge and charge floor((1 − d) × price).
    void SetDiscount(float discount) override;
    void SelectItemToUpgrade(int32_t index) override;
    const std::map<Rarity, float>& GetSuccessRates() const override { return successRates_; }
    bool IsExchangeable(int32_t index) const;
    void Restate();
    float Discount() const noexcept { return _discount; }

private:
    bool InRange(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(_items.size()); }
    std::string RefusalKey(int32_t index) const;

    BaseGameplayModeData& _gameplayModeData;
    ICombatWorld& _combatWorld;
    Merchant& _parent;
    std::vector<Goods<UpgradableItem>> _items;
    std::optional<Config::UpgradeItemServiceRecord> _config;
    std::map<Rarity, float> successRates_;
    float _discount = 0;
    int32_t _selectedItemIndex = -1;
    int32_t currentExchangeTimes_ = 0;
    bool attempting_ = false;
};

// Half-price items and upgrades at the merchant for the rest of the run, for 50 Coin, once an
// equipment skill made it available.
class Merchant::GoldMemberShip final : public IFeature {
public:
    static constexpr const char* KEY = "feature_gold-membership";
    std::string Key() const override { return KEY; }
    Resource UnlockCost() const override;
    bool CanBeUnlocked(BaseGameplayModeData& run) const override;
    bool IsEnabled(BaseGameplayModeData& run) const override;
    // Pays and records the unlock when not yet enabled, then applies the discount (free again on
    // later visits) and redraws the stores.
    platform::Task<Quendar::Core::Result<>> EnableAsync(BaseGameplayModeData& run,
                                                        platform::CancellationToken token) override;
    // The merchant's record of this feature in the run, null without one.
    static StageEventFeatureData* Record(BaseGameplayModeData& run);
};

}  // namespace Game::StageEvents

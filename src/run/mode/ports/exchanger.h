#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/tables/meta/goods.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "config/types/rarity.h"
#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/entities/item_entity.h"
#include "run/operations/upgradable_item.h"

namespace Game {

// A small offer a screen shows and trades against: goods with their costs, and the exchange of
// the good at an index. A refused exchange is an error result whose message is for the player.
template <class T>
class IExchanger {
public:
    virtual ~IExchanger() = default;
    // How many exchanges the offer allows in all; -1 is no limit.
    virtual int32_t MaxExchangeTimes() const { return -1; }
    virtual int32_t CurrentExchangeTimes() const { return -1; }
    // Builds the goods of a new offer.
    virtual void Initialize() {}
    // Refreshes the goods of the current offer (prices, states, what may be upgraded).
    virtual void Restock() {}
    // With no limit always; otherwise while fewer than the limit were made, so a limit of 0 never.
    virtual bool CanExchange() const {
        return MaxExchangeTimes() == -1 || CurrentExchangeTimes() < MaxExchangeTimes();
    }
    // In display order.
    virtual const std::vector<Goods<T>>& goods() const = 0;
    virtual platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                                  platform::CancellationToken token) = 0;
    // A fraction (0 to 1) taken off the goods' costs.
    virtual void SetDiscount(float discount) { (void)discount; }
};

// A store of run items (the merchant's items).
class IBuyItemController : public IExchanger<std::shared_ptr<ItemEntity>> {
public:
    // What the player holds of the currency the offer costs.
    virtual int32_t GetCurrencyAmount() const = 0;
};

// A store of perks by configuration id.
class IBuyPerkController : public IExchanger<int32_t> {
public:
    virtual int32_t GetCurrencyAmount() const = 0;
};

// An upgrade store (blacksmith, merchant).
class IUpgradeItemController : public IExchanger<UpgradableItem> {
public:
    // Opens the upgrade dialog of the good at `index`.
    virtual void SelectItemToUpgrade(int32_t index) = 0;
    // The chance in percent per item rarity, for the rate labels.
    virtual const std::map<Rarity, float>& GetSuccessRates() const = 0;
};

// The collector's exchange of one run item for another.
class IExchangeItemController : public IExchanger<std::shared_ptr<ItemEntity>> {
public:
    virtual void SelectItemToExchange(int32_t index) = 0;
};

// The alchemist's store: recipes as goods, and the merge popup of one.
class IMergeIngredientController : public IExchanger<Config::AlchemistRecord> {
public:
    // Whether the player holds what the recipe at `index` takes.
    virtual bool IsExchangeable(int32_t index) const = 0;
    virtual void SelectItemToExchange(int32_t index) = 0;
};

}  // namespace Game

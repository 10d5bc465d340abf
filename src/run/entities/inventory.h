#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "config/types/categories.h"
#include "config/types/currency_type.h"
#include "config/values/id.h"
#include "core/result.h"
#include "platform/collections/ordered_map.h"
#include "run/entities/entity_id.h"
#include "run/entities/stat.h"

namespace Game {

class ItemEntity;

// The items of an entity in the order they came, the per-category counts of them, the run
// currencies and how far each may go into debt.
class Inventory {
public:
    Quendar::Core::Result<> AddItem(std::shared_ptr<ItemEntity> item);
    void RemoveItemWithGuid(EntityId guid);
    Quendar::Core::Result<std::shared_ptr<ItemEntity>> GetItem(EntityId guid) const;
    Quendar::Core::Result<std::shared_ptr<ItemEntity>> GetItem(const Id& itemConfigId) const;
    std::vector<std::shared_ptr<ItemEntity>> Items() const;
    int32_t Count() const noexcept { return static_cast<int32_t>(_items.size()); }
    int32_t GetItemCount(Categories categories) const;

    std::map<CurrencyType, int32_t>& Currencies() noexcept { return currencies_; }
    const std::map<CurrencyType, int32_t>& Currencies() const noexcept { return currencies_; }
    int32_t GetCurrencyAmount(CurrencyType currencyType) const;
    void AddCurrency(CurrencyType currencyType, int32_t amount);
    int32_t GetMaxDebt(CurrencyType currencyType);
    std::map<CurrencyType, Stat>& MaxDebts() noexcept { return maxDebts; }

    // A deep copy: the items are copied into new item entities with the same ids. An item that
    // holds, through its own inventory, an inventory being copied is left out of the copy.
    std::unique_ptr<Inventory> Clone() const;
    // Whether `other` is this inventory or one held by its items, at any depth.
    bool Reaches(const Inventory& other) const;

private:
    friend struct InventoryJson;
    void Count(const ItemEntity& item, int32_t delta);

    platform::OrderedMap<EntityId, std::shared_ptr<ItemEntity>> _items;
    // The guids of `_items`, so an insertion looks nothing up in the list.
    std::unordered_set<EntityId> guids_;
    std::map<Categories, int32_t> _itemPerCategory;
    std::map<CurrencyType, int32_t> currencies_;
    std::map<CurrencyType, Stat> maxDebts;
};

}  // namespace Game

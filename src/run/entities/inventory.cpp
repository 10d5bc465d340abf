/*
 * Stores items by guid in insertion order, along with category counts, currencies and debt limits.
 * AddItem and RemoveItemWithGuid have to change three things together: the list, the guid set and
 * the counts. Items can hold inventories of their own, so Reaches and Clone walk a graph that may
 * loop back, and each remembers where it has been. Clone fills the copy's members directly instead
 * of calling AddItem.
 */
#include "run/entities/inventory.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "platform/console.h"
#include "run/entities/item_entity.h"
#include "run/entities/saturating_cast.h"

namespace Game {

// Counts the item once under each category bit it has: categories 5 changes the entries for 1 and
// 4. The record is read at the time of the call, so removal undoes the addition only if the item's
// categories are still the same.
void Inventory::Count(const ItemEntity& item, int32_t delta) {
    const auto categories = static_cast<int32_t>(item.RecordCategories());
    for (int32_t bit = 1; bit <= 16384; bit <<= 1)
        if (categories & bit) _itemPerCategory[static_cast<Categories>(bit)] += delta;
}

Quendar::Core::Result<> Inventory::AddItem(std::shared_ptr<ItemEntity> item) {
    if (!item) return Quendar::Core::Result<>::Err(std::string(Quendar::Core::kValueIsNull));
    // The insertion is both the duplicate test and the registration, so a refused item leaves the
    // counts and the list untouched.
    if (!guids_.insert(item->guid).second)
        return Quendar::Core::Result<>::Err("Item with guid " + item->guid.ToString() + " already exists");
    Count(*item, 1);
    // Copied out beforehand, since the call below also moves from item and the order in which
    // arguments are evaluated is not fixed.
    const EntityId guid = item->guid;
    _items.append_new(guid, std::move(item));
    return Quendar::Core::Result<>::Ok();
}

void Inventory::RemoveItemWithGuid(EntityId guid) {
    auto it = _items.find(guid);
    if (it == _items.end()) {
        platform::Console::Error("Item with guid " + guid.ToString() + " not found");
        return;
    }
    // Must come before the erase, which drops the inventory's hold on the item and ends the
    // iterator.
    Count(*it->second, -1);
    guids_.erase(guid);
    _items.erase(it);
}

Quendar::Core::Result<std::shared_ptr<ItemEntity>> Inventory::GetItem(EntityId guid) const {
    auto it = _items.find(guid);
    if (it == _items.end()) return Quendar::Core::Result<std::shared_ptr<ItemEntity>>::Err("Item not found");
    return Quendar::Core::Result<std::shared_ptr<ItemEntity>>::Ok(it->second);
}

Quendar::Core::Result<std::shared_ptr<ItemEntity>> Inventory::GetItem(const Id& itemConfigId) const {
    // A linear search; when several items share a config id, the one added first is returned.
    for (const auto& [guid, item] : _items)
        if (item->configId == itemConfigId)
            return Quendar::Core::Result<std::shared_ptr<ItemEntity>>::Ok(item);
    return Quendar::Core::Result<std::shared_ptr<ItemEntity>>::Err("Item not found");
}

std::vector<std::shared_ptr<ItemEntity>> Inventory::Items() const {
    std::vector<std::shared_ptr<ItemEntity>> items;
    items.reserve(_items.size());
    for (const auto& [guid, item] : _items) items.push_back(item);
    return items;
}

int32_t Inventory::GetItemCount(Categories categories) const {
    // Entries exist for single bits, so a combination of categories is not summed up: asking for 5
    // finds no entry and returns 0.
    auto it = _itemPerCategory.find(categories);
    return it == _itemPerCategory.end() ? 0 : it->second;
}

int32_t Inventory::GetCurrencyAmount(CurrencyType currencyType) const {
    auto it = currencies_.find(currencyType);
    return it == currencies_.end() ? 0 : it->second;
}

void Inventory::AddCurrency(CurrencyType currencyType, int32_t amount) {
    // A currency not seen before starts at zero, and a negative amount spends. The limit from
    // GetMaxDebt is not consulted here.
    currencies_[currencyType] += amount;
}

int32_t Inventory::GetMaxDebt(CurrencyType currencyType) {
    auto it = maxDebts.find(currencyType);
    const float value = it == maxDebts.end() ? 0.0f : it->second.Value();
    // The default rounding mode rounds halves to the even neighbour.
    return SaturatingToInt32(std::nearbyint(value));
}

bool Inventory::Reaches(const Inventory& other) const {
    // Depth first over the items' inventories, each visited once (an item may sit in two).
    std::vector<const Inventory*> stack{this};
    std::unordered_set<const Inventory*> seen{this};
    while (!stack.empty()) {
        const Inventory* at = stack.back();
        stack.pop_back();
        if (at == &other) return true;
        // Marking an inventory when it is pushed, not when it is popped, keeps it from being
        // stacked twice and ends the walk on a cycle.
        for (const auto& [guid, item] : at->_items)
            if (item && seen.insert(&item->Inventory()).second) stack.push_back(&item->Inventory());
    }
    return false;
}

std::unique_ptr<Inventory> Inventory::Clone() const {
    // The inventories being copied on this thread, outermost first.
    thread_local std::vector<const Inventory*> copying;
    copying.push_back(this);
    // Pops the entry on each way out, exceptions included; otherwise a later Clone on this thread
    // would mistake this inventory for one still being copied.
    struct Leave {
        ~Leave() { copying.pop_back(); }
    } leave;
    auto copy = std::make_unique<Inventory>();
    // The counts are taken over whole, so the loop does not count the twins and only subtracts the
    // items it leaves out.
    copy->_itemPerCategory = _itemPerCategory;
    for (const auto& [guid, item] : _items) {
        if (std::find(copying.begin(), copying.end(), &item->Inventory()) != copying.end()) {
            platform::Console::Error("Item with guid " + guid.ToString() +
                                     " holds itself through its inventory; the copy leaves it out");
            copy->Count(*item, -1);
            continue;
        }
        auto twin = std::make_shared<ItemEntity>(item->guid, item->configId, item->ownerGuid, item->rank);
        // Replaces the state set up by the constructor with that of the original, including the
        // record it already holds.
        twin->CloneEntity(*item);
        copy->guids_.insert(guid);
        copy->_items.append_new(guid, std::move(twin));
    }
    copy->currencies_ = currencies_;
    copy->maxDebts = maxDebts;
    return copy;
}

}  // namespace Game

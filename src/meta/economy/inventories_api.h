#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "meta/economy/player_inventory.h"
#include "meta/feature_facade.h"
#include "meta/notification/observable_key.h"

namespace Game::RetentionLayer::Economy::Inventories {

// The wallet's only writer: every meta grant, cost and refund goes through it, addressed by a
// Resource. Amounts that are added or spent never go below 0 (and never wrap: sums are kept in
// the int32 range); setting stores the amount as given, except enhancement materials and chest
// keys, which stay at 0 or above. A resource type the wallet does not hold, or an id outside its
// enumeration, fails with the argument-out-of-range error before anything changes.
class API : public Game::Api::FeatureFacade<PlayerInventory, 1> {
public:
    static constexpr const char* kName = "Inventories.API";
    using ObservableKey = Inventories::ObservableKey;

    // By type, then id (shorter first, then element by element), then amount.
    struct DefaultComparer {
        static int Compare(const Resource& a, const Resource& b) noexcept;
        bool operator()(const Resource& a, const Resource& b) const noexcept { return Compare(a, b) < 0; }
    };

    // The facade's start, the live counters, then the storage red dot from the stored marks.
    static void Initialize();
    // The wallet's counters in NotiSystem.Inventories.ObservableResources: gold, diamonds and
    // both stamina kinds at their amounts; the experience totals (account, encounter, the four
    // classes, the event) at 0 until their first change. A counter already there keeps its
    // subscribers and takes the new value.
    static void SetupReactiveProperty();
    // Replaces the record (null: a fresh default), saves, rebuilds the account level from the new
    // totals and the counters.
    static void OverrideData(std::shared_ptr<PlayerInventory> data);

    static int32_t GetResource(ResourceType type, const Id& id);
    // Every holding of at least 1: currencies, stamina, experiences but class, enhancement
    // materials, standard then limited chest keys, caches.
    static std::vector<Resource> GetResources();
    static bool CanAfford(const Resource& resource);

    // Add, then save.
    static void AddResource(const Resource& resource);
    // Add for each in order, then one save. A bad resource stops it with the earlier ones
    // applied and unsaved.
    static void AddResources(const std::vector<Resource>& resources);
    // The change on `inventory` only, unsaved (a cache still saves its mark).
    static void Add(PlayerInventory& inventory, const Resource& resource);
    static void SetResource(PlayerInventory& inventory, const Resource& resource);
    // Sets on the live record, publishes the counter, saves.
    static void SetResource(const Resource& resource);
    // Takes the amount away without checking CanAfford (callers check): the cell is emptied when
    // it holds less; then the counter, the spent-resource counter, the save, and the quest event.
    static void Spend(const Resource& resource);
    // Energy and tower tickets report ConsumeStamina with the amount; nothing else reports.
    static void TriggerQuest(const Resource& resource);
    static void UpdateObservableResource(const Resource& resource, const PlayerInventory& inventory);

    // The new-cache marks behind the storage red dot.
    static CacheType GetCacheType(const Resource& resource);
    static void UpdateNotiCache(CacheType type);
    static void ClearNotiCache(CacheType type);
    static void ClearNotiCaches();
    static void UpdateHasNoti();
    static std::map<CacheType, bool>& GetNotiCaches();

private:
    static PlayerInventory& Live() { return Record(kName); }
};

// Shortcuts for the two meta currencies.
class CurrencyAPI {
public:
    static bool IsHaveEnoughCurrency(CurrencyType currency, int32_t amount);
    static void AddCurrency(CurrencyType currency, int32_t amount);
    static int32_t GetCurrencyAmount(CurrencyType currency);
};

}  // namespace Game::RetentionLayer::Economy::Inventories

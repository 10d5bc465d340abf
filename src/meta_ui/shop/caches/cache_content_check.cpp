/*
 * Checks the random and selection cache tables and gathers the icon addresses that go with them.
 * Both functions read the tables from the config loader on each call and keep nothing between
 * calls. A table that is not loaded stops neither: the first reports it as a fault, the second
 * leaves out its entries.
 */
#include "meta_ui/shop/caches/cache_content_check.h"

#include <set>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/types/equipment_types.h"
#include "config/types/meta_resource_kinds.h"
#include "kit/addresses/resource_utils.h"
#include "platform/enums/enum.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::CacheType;
using Icons = ::Game::ResourceUtils::Economy;

}  // namespace

// Gathers all faults instead of stopping at the first; an empty result means that none was found.
std::vector<std::string> CacheContentFaults() {
    std::vector<std::string> faults;
    const struct {
        const char* table;
        bool selectable;
        CacheType kind;
    } kinds[] = {{"Configuration/Caches/RandomCache", false, CacheType::Random},
                 {"Configuration/Caches/SelectionCache", true, CacheType::Selectable}};
    for (const auto& k : kinds) {
        const auto table = k.selectable ? Config::Loader::Cache::SelectionCacheConfig()
                                        : Config::Loader::Cache::RandomCacheConfig();
        const auto id = static_cast<int32_t>(k.kind);
        // Without a table the record checks below cannot run, but the other table still gets its
        // turn.
        if (!table) {
            faults.push_back(std::string(k.table) + ": not loaded");
            continue;
        }
        // The numeric value of the cache kind doubles as its record id, so the enum and the table
        // have to agree.
        if (!table->HasRecord(id))
            faults.push_back(std::string(k.table) + ": no record " + std::to_string(id) + " for the " +
                             platform::EnumName(k.kind) + " cache");
        // Covers all records of the table, not just the one looked up above.
        for (const auto& [key, record] : table->Records())
            if (record.pools.empty())
                faults.push_back(std::string(k.table) + ": record " + std::to_string(key) +
                                 " has an empty pool");
    }
    return faults;
}

std::vector<std::string> CacheContentAddresses() {
    std::vector<std::string> addresses;
    std::set<std::string> seen;
    // The set decides whether an address is new and the vector keeps first-seen order. The insert
    // copies the string, so it is still whole when it is moved into the vector.
    auto add = [&](std::string address) {
        if (!address.empty() && seen.insert(address).second) addresses.push_back(std::move(address));
    };
    for (auto size : {Size::X56, Size::X256}) {
        for (auto kind : {CacheType::Random, CacheType::Selectable})
            add(Icons::GetIconCacheAddress(kind, size));
        // Counts through the enum with both ends included, which relies on the values from Weapon
        // to Amulet being consecutive.
        for (int32_t t = static_cast<int32_t>(RetentionLayer::EquipmentType::Weapon);
             t <= static_cast<int32_t>(RetentionLayer::EquipmentType::Amulet); ++t)
            add(Icons::GetIconEquipmentShardAddress(static_cast<RetentionLayer::EquipmentType>(t), size));
        for (auto chest :
             {RetentionLayer::StandardChestsType::Silver, RetentionLayer::StandardChestsType::Golden,
              RetentionLayer::StandardChestsType::Legendary})
            add(Icons::GetIconStandardChestKey(chest, size));
        add(Icons::GetIconLimitedChestKey(RetentionLayer::LimitedChestsType::Rotate, size));
        // Different entries often share an icon; add keeps one address for each.
        for (const auto& table :
             {Config::Loader::Cache::RandomCacheConfig(), Config::Loader::Cache::SelectionCacheConfig()})
            if (table)
                for (const auto& [key, record] : table->Records())
                    for (const auto& entry : record.pools) add(Icons::GetIconEconomy(entry.data, size));
    }
    return addresses;
}

}  // namespace Game::MetaUI::Shop

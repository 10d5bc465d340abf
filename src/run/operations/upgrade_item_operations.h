#pragma once

#include <cstdint>

#include "config/tables/stage_events/upgrade_item_service_config.h"
#include "config/values/id.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/item_entity.h"
#include "run/operations/upgradable_item.h"

namespace Game::Gameplay::Operations {

// The questions of the item-upgrade offers, and the upgrade itself.
class UpgradeItemOperations {
public:
    static bool IsMaxLevel(const UpgradableItem& item);
    static bool IsMaxLevel(const ItemEntity& item);
    // rank ≥ the record's maxRank; false for an id without record.
    static bool IsMaxLevel(const Id& configId, int32_t rank);
    // One rank up, unbounded: callers ask IsMaxLevel first.
    static void UpgradeItem(UpgradableItem& item);
    // The coin price by the item's rarity (never its rank); a rarity outside the list is a
    // failure "Rarity index <rarity> is out of bounds for basePriceByRarities.".
    static Quendar::Core::Result<Resource> GetUpgradePrice(const ItemEntity& item,
                                                           const Config::UpgradeItemServiceRecord& record);
    static Quendar::Core::Result<float> GetSuccessRate(const Id& configId,
                                                       const Config::UpgradeItemServiceRecord& record);
    // The price resolves and the hero can pay it (debt included).
    static bool CanUpgrade(BaseGameplayModeData& data, const ItemEntity& item,
                           const Config::UpgradeItemServiceRecord& record);
};

}  // namespace Game::Gameplay::Operations

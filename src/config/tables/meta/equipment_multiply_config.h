/*
 * Table that gives each equipment rarity its two stat multipliers, looked up by rarity with None
 * as the default key.
 */
#pragma once

#include "config/records/data_table_config.h"
#include "config/types/equipment_types.h"

namespace Game::Config {

// The stat multiplier of a rarity, for ordinary and for tier-S equipment.
struct EquipmentMultiplyRecord {
    RetentionLayer::EquipmentRarity rarity = RetentionLayer::EquipmentRarity::None;
    // Both multipliers start at 0, not at the neutral 1, so a default-constructed record does not
    // stand for unchanged stats.
    float multiplier = 0;
    float multiplierTierS = 0;

    RetentionLayer::EquipmentRarity KeyToSearch() const { return rarity; }
};
RECORD_FIELDS(EquipmentMultiplyRecord, FIELD(rarity), FIELD(multiplier), FIELD(multiplierTierS))

class EquipmentMultiplyConfig final
    : public DataTableConfig<RetentionLayer::EquipmentRarity, EquipmentMultiplyRecord> {
public:
    RetentionLayer::EquipmentRarity DefaultKey() const override {
        return RetentionLayer::EquipmentRarity::None;
    }
};

}  // namespace Game::Config

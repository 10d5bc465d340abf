#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/equipment_types.h"

namespace Game::Config {

// One piece of equipment: its slot, base rarity, and the skills an ascension to each main
// rarity unlocks (when that ascension's condition unlocks a skill).
struct EquipmentRecord {
    int32_t id = 0;
    RetentionLayer::EquipmentType type = RetentionLayer::EquipmentType::None;
    RetentionLayer::EquipmentRarity rarity = RetentionLayer::EquipmentRarity::None;
    bool isTierS = false;
    std::vector<int32_t> commonPassives;
    std::vector<int32_t> uncommonPassives;
    std::vector<int32_t> rarePassives;
    std::vector<int32_t> epicPassives;
    std::vector<int32_t> legendaryPassives;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(EquipmentRecord, FIELD(id), FIELD(type), FIELD(rarity), FIELD(isTierS),
              FIELD_WITH(commonPassives, Configurations::Converter::IntegerListCsvConverter),
              FIELD_WITH(uncommonPassives, Configurations::Converter::IntegerListCsvConverter),
              FIELD_WITH(rarePassives, Configurations::Converter::IntegerListCsvConverter),
              FIELD_WITH(epicPassives, Configurations::Converter::IntegerListCsvConverter),
              FIELD_WITH(legendaryPassives, Configurations::Converter::IntegerListCsvConverter))

class EquipmentConfig final : public DataTableConfig<int32_t, EquipmentRecord> {};

}  // namespace Game::Config

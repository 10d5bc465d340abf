/*
 * Table of ascension steps, looked up by the rarity an item has now rather than the one it
 * reaches. Each record names the next rarity, the materials and the skill flag, and the table
 * class adds only the key used by default.
 */
#pragma once

#include <vector>

#include "config/converters/list_equipment_material_state_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/equipment_types.h"

namespace Game::Config {

// What ascending from `rarity` to `nextRarity` consumes, and whether it unlocks a skill.
struct EquipmentAscendConditionRecord {
    RetentionLayer::EquipmentRarity rarity = RetentionLayer::EquipmentRarity::None;
    RetentionLayer::EquipmentRarity nextRarity = RetentionLayer::EquipmentRarity::None;
    // The list needs its own cell converter, named in the field list below; the other fields use
    // the plain form.
    std::vector<RetentionLayer::EquipmentMaterial> ascendMaterials;
    bool unlockSkill = false;

    RetentionLayer::EquipmentRarity KeyToSearch() const { return rarity; }
};
RECORD_FIELDS(EquipmentAscendConditionRecord, FIELD(rarity), FIELD(nextRarity),
              FIELD_WITH(ascendMaterials, Configurations::Converter::ListEquipmentMaterialStateCsvConverter),
              FIELD(unlockSkill))

class EquipmentAscendConditionConfig final
    : public DataTableConfig<RetentionLayer::EquipmentRarity, EquipmentAscendConditionRecord> {
public:
    // None is also the rarity of a default-constructed record, so such a record carries this same
    // key.
    RetentionLayer::EquipmentRarity DefaultKey() const override {
        return RetentionLayer::EquipmentRarity::None;
    }
};

}  // namespace Game::Config

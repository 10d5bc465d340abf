/*
 * Table of enhancement levels, keyed by the level itself, with one row holding both costs and the
 * stats of all six slots. The costs are plain integers, while each slot's stats go through the
 * same list converter.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/stat_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/stat_model.h"

namespace Game::Config {

// The cost of reaching an enhancement level and the stats each slot has at it.
struct EquipmentEnhancementRecord {
    int32_t level = 0;
    int32_t goldCost = 0;
    int32_t materialCost = 0;
    // One list per slot, so a slot can have several stats at a level; a list stays empty until it
    // is filled.
    std::vector<StatModel> weapon;
    std::vector<StatModel> helmet;
    std::vector<StatModel> armor;
    std::vector<StatModel> boots;
    std::vector<StatModel> ring;
    std::vector<StatModel> amulet;

    int32_t KeyToSearch() const { return level; }
};
// A further slot needs both a member above and an entry here with the stat converter, since this
// list names the fields of the record.
RECORD_FIELDS(EquipmentEnhancementRecord, FIELD(level), FIELD(goldCost), FIELD(materialCost),
              FIELD_WITH(weapon, Configurations::Converter::StatModelCsvConverter),
              FIELD_WITH(helmet, Configurations::Converter::StatModelCsvConverter),
              FIELD_WITH(armor, Configurations::Converter::StatModelCsvConverter),
              FIELD_WITH(boots, Configurations::Converter::StatModelCsvConverter),
              FIELD_WITH(ring, Configurations::Converter::StatModelCsvConverter),
              FIELD_WITH(amulet, Configurations::Converter::StatModelCsvConverter))

class EquipmentEnhancementConfig final : public DataTableConfig<int32_t, EquipmentEnhancementRecord> {};

}  // namespace Game::Config

#pragma once

#include <cstdint>

#include "config/converters/resource_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/stat_type.h"
#include "config/values/resource.h"

namespace Game::Config {

// One talent: the stat it raises, and the talent-perk passive it grants (-1 for none).
struct TalentRecord {
    int32_t id = 0;
    StatType statType = StatType::None;
    float statAmount = 0;
    int32_t perkId = -1;
    Resource upgradeCost;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(TalentRecord, FIELD(id), FIELD(statType), FIELD(statAmount), FIELD(perkId),
              FIELD_WITH(upgradeCost, Configurations::Converter::ResourceCsvConverter))

// Loaded twice: the core talents and the perk talents.
class TalentConfig final : public DataTableConfig<int32_t, TalentRecord> {};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/weight_converters.h"
#include "config/records/data_table_config.h"
#include "config/types/rarity.h"
#include "random/weight_element.h"

namespace Game::Config {

// The rarity odds of one reward level (items or perks, one table each).
struct RarityWeightRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::WeightElement<Rarity>> weights;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(RarityWeightRecord, FIELD(id),
              FIELD_WITH(weights, Game::Configurations::Converter::RarityWeightIReadOnlyListCsvConverter))

class RarityWeightConfig final : public DataTableConfig<int32_t, RarityWeightRecord> {};

}  // namespace Game::Config

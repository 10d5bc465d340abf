/*
 * Declares the idle-reward table, whose rows join guaranteed resources to drop rates and a
 * weighted list for chest keys. KeyToSearch hands the row's id to the table as its key. The field
 * list names a converter for each column that is not a plain number.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/resource_csv_converter.h"
#include "config/converters/weight_converters.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"

namespace Game::Config {

// One idle-reward tier, keyed by the campaign chapter whose clearing unlocks it.
struct IdleRewardRecord {
    int32_t id = 0;
    std::vector<Resource> guaranteeResources;  // accrues over the idle period
    // A probability held in its value member; the shipped rows are tested to keep it from 0 to 1,
    // both ends allowed.
    Quendar::RandomGenerators::Cyclic::Rate diamondDropDropRate;
    Quendar::RandomGenerators::Cyclic::Rate chestKeyDropRate;
    // Shipped weights are tested to be above 0, but the list itself may be empty.
    std::vector<Quendar::RandomGenerators::WeightElement<Quendar::RandomGenerators::Cyclic::Rate>>
        chestKeyWeights;
    Quendar::RandomGenerators::Cyclic::Rate equipEnhanceMaterialDropRate;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(IdleRewardRecord, FIELD(id),
              FIELD_WITH(guaranteeResources, Configurations::Converter::ResourceListCsvConverter),
              FIELD_WITH(diamondDropDropRate, Configurations::Converter::RateCsvConverter),
              FIELD_WITH(chestKeyDropRate, Configurations::Converter::RateCsvConverter),
              FIELD_WITH(chestKeyWeights, Configurations::Converter::ListWeightRateCsvConverter),
              FIELD_WITH(equipEnhanceMaterialDropRate, Configurations::Converter::RateCsvConverter))

class IdleRewardConfig final : public DataTableConfig<int32_t, IdleRewardRecord> {};

}  // namespace Game::Config

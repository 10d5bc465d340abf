#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/converters/resource_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"

namespace Game::Config {

// One energy pack of the recharge popup. A pack costing Resource::Free is the free pack, one
// paid with an advert (type Ads) the advert pack.
struct EnergyRefillRecord {
    int32_t id = 0;
    int32_t energyAmount = 0;
    int32_t maxStack = 0;  // purchases per day
    Resource cost = Resource::Free;
    std::vector<int32_t> costAmounts;  // the price of the first, second, ... purchase of the day

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(EnergyRefillRecord, FIELD(id), FIELD(energyAmount), FIELD(maxStack),
              FIELD_WITH(cost, Configurations::Converter::ResourceCsvConverter),
              FIELD_WITH(costAmounts, Configurations::Converter::IntegerListCsvConverter))

class EnergyRefillConfig final : public DataTableConfig<int32_t, EnergyRefillRecord> {};

}  // namespace Game::Config

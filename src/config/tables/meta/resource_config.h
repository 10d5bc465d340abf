#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"

namespace Game::Config {

// Base prices of a resource by rarity. No path loads this table; carried as data.
struct ResourceRecord {
    int32_t id = 0;
    std::vector<int32_t> basePriceByRarities;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ResourceRecord, FIELD(id),
              FIELD_WITH(basePriceByRarities, Configurations::Converter::IntegerListCsvConverter))

class ResourceConfig final : public DataTableConfig<int32_t, ResourceRecord> {};

}  // namespace Game::Config

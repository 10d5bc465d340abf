#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/weight_converters.h"
#include "config/records/data_table_config.h"

namespace Game::Config {

// A weighted pool of ids. No path loads this table; carried as data.
struct GachaPoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::WeightElement<int32_t>> pool;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(GachaPoolRecord, FIELD(id), FIELD_WITH(pool, Configurations::Converter::PoolJsonConverter))

class GachaPoolConfig final : public DataTableConfig<int32_t, GachaPoolRecord> {};

}  // namespace Game::Config

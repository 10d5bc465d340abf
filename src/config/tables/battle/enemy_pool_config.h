#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/converters/weight_element_json.h"
#include "config/records/data_table_config.h"
#include "config/values/id.h"
#include "random/weight_element.h"

namespace Game::Config {

// "101~2;102": enemy id and weight (1 when left out) per piece, empty pieces skipped. Only the
// main id can be written, since '~' separates the weight. JSON as the wave pools.
struct EnemyPoolPoolsJsonConverter
    : CellConverter<EnemyPoolPoolsJsonConverter, std::vector<Quendar::RandomGenerators::WeightElement<Id>>> {
    using List = std::vector<Quendar::RandomGenerators::WeightElement<Id>>;
    static List Parse(std::string_view text);
    static void ReadToken(const platform::json::Json& j, List& value, platform::json::ReadContext& ctx);
};

// The enemies one wave position can hold, by weight.
struct EnemyPoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::WeightElement<Id>> pools;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(EnemyPoolRecord, FIELD(id), FIELD_WITH(pools, EnemyPoolPoolsJsonConverter))

class EnemyPoolConfig final : public DataTableConfig<int32_t, EnemyPoolRecord> {
public:
    using PoolsJsonConverter = EnemyPoolPoolsJsonConverter;
};

}  // namespace Game::Config

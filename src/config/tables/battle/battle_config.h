#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/converters/weight_element_json.h"
#include "config/records/data_table_config.h"
#include "random/weight_element.h"

namespace Game::Config {

// "1;2;3~10,4~5": wave sequences separated by ',', each "waves~weight" with both parts
// required and the waves separated by ';'; empty pieces are skipped. JSON as the wave pools.
struct BattlePoolsJsonConverter
    : CellConverter<BattlePoolsJsonConverter,
                    std::vector<Quendar::RandomGenerators::WeightElement<std::vector<int32_t>>>> {
    using List = std::vector<Quendar::RandomGenerators::WeightElement<std::vector<int32_t>>>;
    static List Parse(std::string_view text);
    static void ReadToken(const platform::json::Json& j, List& value, platform::json::ReadContext& ctx);
};

// The wave sequences a battle can be, by weight; each is fought wave after wave.
struct BattleRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::WeightElement<std::vector<int32_t>>> pools;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(BattleRecord, FIELD(id), FIELD_WITH(pools, BattlePoolsJsonConverter))

class BattleConfig final : public DataTableConfig<int32_t, BattleRecord> {
public:
    using PoolsJsonConverter = BattlePoolsJsonConverter;
};

}  // namespace Game::Config

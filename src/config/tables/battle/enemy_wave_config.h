#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/enemy_types.h"

namespace Game::Config {

// "3;;5": one enemy-pool id per position; a piece that is not a number (the empty one too) is
// -1, a position left empty. JSON: a text or other plain value is read as a cell, null is no
// position, the default list form reads back.
struct EnemyWavePoolJsonConverter : CellConverter<EnemyWavePoolJsonConverter, std::vector<int32_t>> {
    static std::vector<int32_t> Parse(std::string_view text);
    static void ReadToken(const platform::json::Json& j, std::vector<int32_t>& value,
                          platform::json::ReadContext& ctx);
};

// The three enemy positions of a wave and their formation.
struct EnemyWaveRecord {
    int32_t id = 0;
    FormationType formationType = FormationType::OneFrontTwoBack;
    std::vector<int32_t> pools;  // enemy-pool id per position, in position order
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(EnemyWaveRecord, FIELD(id), FIELD(formationType), FIELD_WITH(pools, EnemyWavePoolJsonConverter))

class EnemyWaveConfig final : public DataTableConfig<int32_t, EnemyWaveRecord> {
public:
    using PoolJsonConverter = EnemyWavePoolJsonConverter;
};

}  // namespace Game::Config

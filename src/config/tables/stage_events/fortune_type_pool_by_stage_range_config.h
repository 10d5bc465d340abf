#pragma once

#include <cstdint>
#include <vector>

#include "config/records/data_table_config.h"
#include "config/tables/stage_events/pool_id_by_stage_range.h"

namespace Game::Config {

// Which fortune-type pool applies from which stage on, one list per chapter.
struct FortuneTypePoolByStageRangeRecord {
    int32_t id = 0;
    std::vector<PoolIdByStageRange> pools;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(FortuneTypePoolByStageRangeRecord, FIELD(id),
              FIELD_WITH(pools, PoolIdByStageRange::CollectionJsonConverter))

class FortuneTypePoolByStageRangeConfig final
    : public DataTableConfig<int32_t, FortuneTypePoolByStageRangeRecord> {
public:
    FortuneTypePoolByStageRangeConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

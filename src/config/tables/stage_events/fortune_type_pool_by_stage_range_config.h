#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/records/data_table_config.h"
#include "config/tables/stage_events/pool_by_stage_range_config.h"
#include "config/tables/stage_events/pool_id_by_stage_range.h"

namespace Game::Config {

// Which fortune-type pool applies from which stage on, one list per chapter.
struct FortuneTypePoolByStageRangeRecord {
    int32_t id = 0;
    std::vector<PoolIdByStageRange> pools;
    static constexpr std::string_view kTableClass = "FortuneTypePoolByStageRangeConfig";
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(FortuneTypePoolByStageRangeRecord, FIELD(id),
              FIELD_WITH(pools, PoolIdByStageRange::CollectionJsonConverter))

}  // namespace Game::Config

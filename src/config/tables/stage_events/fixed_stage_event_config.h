#pragma once

#include <cstdint>
#include <vector>

#include "config/records/data_table_config.h"
#include "config/tables/stage_events/fixed_stage_event.h"

namespace Game::Config {

// The events fixed to stages, one list per chapter.
struct FixedStageEventRecord {
    int32_t id = 0;
    std::vector<FixedStageEvent> pools;
    int32_t KeyToSearch() const { return id; }

    // The first event fixed to `stage`, else false and null.
    bool TryGetDataByStage(int32_t stage, const FixedStageEvent*& data) const {
        for (const auto& fixed : pools) {
            if (fixed.stage != stage) continue;
            data = &fixed;
            return true;
        }
        data = nullptr;
        return false;
    }
};
RECORD_FIELDS(FixedStageEventRecord, FIELD(id), FIELD_WITH(pools, FixedStageEvent::CollectionJsonConverter))

class FixedStageEventConfig final : public DataTableConfig<int32_t, FixedStageEventRecord> {
public:
    FixedStageEventConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/unstable_sources_json_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// The event groups a day draws from before its event, by their drifting weights.
struct StageEventGroupPoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<EventGroup>> pools;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(StageEventGroupPoolRecord, FIELD(id),
              FIELD_WITH(pools, UnstableSourcesJsonConverter<EventGroup>))

class StageEventGroupPoolConfig final : public DataTableConfig<int32_t, StageEventGroupPoolRecord> {
public:
    using SourcesJsonConverter = UnstableSourcesJsonConverter<EventGroup>;

    StageEventGroupPoolConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/unstable_sources_json_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// The stage events a day draws from, by their drifting weights.
struct StageEventPoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<StageEventType>> pools;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(StageEventPoolRecord, FIELD(id),
              FIELD_WITH(pools, UnstableSourcesJsonConverter<StageEventType>))

class StageEventPoolConfig final : public DataTableConfig<int32_t, StageEventPoolRecord> {
public:
    using SourcesJsonConverter = UnstableSourcesJsonConverter<StageEventType>;

    StageEventPoolConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/unstable_sources_json_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// The fortune types a fortune day draws from, by their drifting weights.
struct FortuneTypePoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<FortuneType>> pools;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(FortuneTypePoolRecord, FIELD(id), FIELD_WITH(pools, UnstableSourcesJsonConverter<FortuneType>))

class FortuneTypePoolConfig final : public DataTableConfig<int32_t, FortuneTypePoolRecord> {
public:
    using SourcesJsonConverter = UnstableSourcesJsonConverter<FortuneType>;

    FortuneTypePoolConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

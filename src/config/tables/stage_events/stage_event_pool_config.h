#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/converters/unstable_sources_json_converter.h"
#include "config/records/data_table_config.h"
#include "config/tables/stage_events/unstable_source_pool_config.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// The stage events a day draws from, by their drifting weights.
struct StageEventPoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<StageEventType>> pools;
    // The table of these records, StageEventPoolConfig, as messages name it.
    static constexpr std::string_view kTableClass = "StageEventPoolConfig";
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(StageEventPoolRecord, FIELD(id),
              FIELD_WITH(pools, UnstableSourcesJsonConverter<StageEventType>))

}  // namespace Game::Config

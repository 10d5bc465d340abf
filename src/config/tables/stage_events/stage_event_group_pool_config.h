#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/converters/unstable_sources_json_converter.h"
#include "config/records/data_table_config.h"
#include "config/tables/stage_events/unstable_source_pool_config.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// The event groups a day draws from before its event, by their drifting weights.
struct StageEventGroupPoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<EventGroup>> pools;
    // The table of these records, StageEventGroupPoolConfig, as messages name it.
    static constexpr std::string_view kTableClass = "StageEventGroupPoolConfig";
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(StageEventGroupPoolRecord, FIELD(id),
              FIELD_WITH(pools, UnstableSourcesJsonConverter<EventGroup>))

}  // namespace Game::Config

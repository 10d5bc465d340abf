#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/converters/unstable_sources_json_converter.h"
#include "config/records/data_table_config.h"
#include "config/tables/stage_events/unstable_source_pool_config.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// The fortune types a fortune day draws from, by their drifting weights.
struct FortuneTypePoolRecord {
    int32_t id = 0;
    std::vector<Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement<FortuneType>> pools;
    // The table of these records, FortuneTypePoolConfig, as messages name it.
    static constexpr std::string_view kTableClass = "FortuneTypePoolConfig";
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(FortuneTypePoolRecord, FIELD(id), FIELD_WITH(pools, UnstableSourcesJsonConverter<FortuneType>))

}  // namespace Game::Config

#pragma once

#include "config/tables/stage_events/named_pool_config.h"
#include "config/tables/stage_events/pool_id_by_stage_range.h"
#include "config/tables/stage_events/pool_tables_fwd.h"

namespace Game::Config {

// A table of which pool applies from which stage on, one list per chapter. `Record` holds `id`,
// `pools` (PoolIdByStageRange) and `kTableClass`.
template <class Record>
class PoolByStageRangeConfig final : public NamedPoolConfig<Record> {};

}  // namespace Game::Config

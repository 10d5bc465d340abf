#pragma once

#include <cstdint>
#include <vector>

#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/types/stage_event_type.h"
#include "platform/random/random_stream.h"

namespace Game::Factories {

// Which battle a battle event fights and which waves it brings: one weighted step of the
// stream for the battle, one for its waves. The lists returned are the battle table's own.
class BattleFactory {
public:
    // Other event types, or an empty pool list, give an empty list and draw nothing. A battle id
    // missing from the battle table is a key-not-found error.
    static const std::vector<int32_t>& GetWaveIndices(StageEventType eventType,
                                                      const Config::BattlePoolRecord& pool,
                                                      platform::RandomStream& random);
    // A battle with no wave lists is an index error.
    static const std::vector<int32_t>& GetWaveIndices(const Config::BattleRecord& battle,
                                                      platform::RandomStream& random);
};

}  // namespace Game::Factories

#pragma once

#include <cstdint>

#include "config/records/data_table_config.h"
#include "config/tables/meta/reward.h"

namespace Game::Config {

// One step of the class progression: the class level, the experience it needs, and the
// warrior's reward at it. Authored as JSON (the reward is a nested record).
struct ClassProgressionRecord {
    int32_t id = 0;
    int32_t level = 0;
    int32_t xpRequired = 0;
    RewardSystems::Reward warrior;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ClassProgressionRecord, FIELD(id), FIELD(level), FIELD(xpRequired), FIELD(warrior))

class ClassProgressionConfig final : public DataTableConfig<int32_t, ClassProgressionRecord> {};

}  // namespace Game::Config

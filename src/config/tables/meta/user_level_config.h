#pragma once

#include <cstdint>

#include "config/records/data_table_config.h"

namespace Game::Config {

// One account level and the experience total at which it is reached (level 1's is not read).
struct UserLevelRecord {
    int32_t level = 0;
    int32_t exp = 0;

    int32_t KeyToSearch() const { return level; }
};
RECORD_FIELDS(UserLevelRecord, FIELD(level), FIELD(exp))

class UserLevelConfig final : public DataTableConfig<int32_t, UserLevelRecord> {
public:
    // The record count itself, unlike the other tables.
    int32_t DefaultKey() const override { return Records().Count(); }
};

}  // namespace Game::Config

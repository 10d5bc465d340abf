#pragma once

#include <string>

#include "config/records/data_table_config.h"
#include "config/types/stat_id.h"

namespace Game::Config {

// The indicator sprite of a stat gain ("Attack") or loss ("Attack-Subtract").
struct StatRecord {
    StatId id;
    std::string spriteKey;
    const StatId& KeyToSearch() const { return id; }
};
RECORD_FIELDS(StatRecord, FIELD(id), FIELD(spriteKey))

class StatConfig final : public DataTableConfig<StatId, StatRecord> {
public:
    StatId DefaultKey() const override { return StatId(StatType::None, StatAddType::Add); }
};

}  // namespace Game::Config

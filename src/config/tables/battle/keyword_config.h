#pragma once

#include <cstdint>

#include "config/records/data_table_config.h"
#include "config/types/stat_type.h"

namespace Game::Config {

// How a stat keyword stacks; no start-up load reads this table.
struct KeywordRecord {
    StatType keyword = StatType::None;
    int32_t maxStack = 0;
    bool hasMultipleInstance = false;
    StatType KeyToSearch() const { return keyword; }
};
RECORD_FIELDS(KeywordRecord, FIELD(keyword), FIELD(maxStack), FIELD(hasMultipleInstance))

class KeywordConfig final : public DataTableConfig<StatType, KeywordRecord> {
public:
    StatType DefaultKey() const override { return StatType::Attack; }
};

}  // namespace Game::Config

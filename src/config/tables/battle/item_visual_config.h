#pragma once

#include <cstdint>
#include <string>

#include "config/records/data_table_config.h"

namespace Game::Config {

// An item's sprite by name; no start-up load reads this table.
struct ItemVisualRecord {
    int32_t id = 0;
    std::string spriteName;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ItemVisualRecord, FIELD(id), FIELD(spriteName))

class ItemVisualConfig final : public DataTableConfig<int32_t, ItemVisualRecord> {};

}  // namespace Game::Config

#pragma once

#include <cstdint>

#include "config/records/data_table_config.h"
#include "config/values/id.h"

namespace Game::Config {

// A claw token; its icon is the icon of the item `iconId`.
struct GrabberRecord {
    int32_t id = 0;
    Id iconId;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(GrabberRecord, FIELD(id), FIELD(iconId))

class GrabberConfig final : public DataTableConfig<int32_t, GrabberRecord> {};

}  // namespace Game::Config

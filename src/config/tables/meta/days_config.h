#pragma once

#include <cstdint>

#include "config/tables/meta/quest_stack_config.h"

namespace Game::Config {

// One day of the fifteen-day event: the day record plus the experience it once required (kept
// as data, unused by the event).
struct DaysRecord : QuestStackRecord {
    int32_t xpRequired = 0;
};
RECORD_FIELDS_DERIVED(DaysRecord, QuestStackRecord, FIELD(xpRequired))

class DaysConfig final : public DataTableConfig<int32_t, DaysRecord> {};

}  // namespace Game::Config

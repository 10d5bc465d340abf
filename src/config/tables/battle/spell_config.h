#pragma once

#include <cstdint>
#include <string>

#include "config/records/data_table_config.h"
#include "config/types/usage_scope.h"

namespace Game::Config {

// A spell: how long it lasts, how it fires and its cooldowns in turns.
struct SpellRecord {
    int32_t id = 0;
    UsageScope scope = UsageScope::Permanent;
    TriggerType triggerType = TriggerType::Manual;
    int32_t initialCooldown = 0;  // turns before the first use
    int32_t cooldown = 0;         // turns between uses
    std::string logic;            // set after construction

    SpellRecord() = default;
    SpellRecord(int32_t id_, UsageScope scope_, TriggerType triggerType_, int32_t initialCooldown_,
                int32_t cooldown_)
        : id(id_),
          scope(scope_),
          triggerType(triggerType_),
          initialCooldown(initialCooldown_),
          cooldown(cooldown_) {}

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(SpellRecord, FIELD(id), FIELD(scope), FIELD(triggerType), FIELD(initialCooldown),
              FIELD(cooldown), FIELD(logic))

class SpellConfig final : public DataTableConfig<int32_t, SpellRecord> {};

}  // namespace Game::Config

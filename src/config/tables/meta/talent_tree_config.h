#pragma once

#include <cstdint>

#include "config/records/data_table_config.h"

namespace Game::Config {

// One node of the talent tree: a core talent, maybe a perk talent (-1 for none), and the
// account level it needs.
struct TalentTreeRecord {
    int32_t id = 0;
    int32_t coreTalentId = 0;
    int32_t perkTalentId = -1;
    int32_t unlockLevel = 0;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(TalentTreeRecord, FIELD(id), FIELD(coreTalentId), FIELD(perkTalentId), FIELD(unlockLevel))

class TalentTreeConfig final : public DataTableConfig<int32_t, TalentTreeRecord> {};

}  // namespace Game::Config

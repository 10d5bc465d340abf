#pragma once

#include <cstdint>
#include <string>

#include "config/records/data_table_config.h"

namespace Game::Config {

// A character's skeletal animation: the skeleton asset's address prefix and the skin to set.
struct CharacterAnimationRecord {
    int32_t id = 0;
    std::string resourcePrefix;
    std::string skinPrefix;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(CharacterAnimationRecord, FIELD(id), FIELD(resourcePrefix), FIELD(skinPrefix))

class CharacterAnimationConfig final : public DataTableConfig<int32_t, CharacterAnimationRecord> {
public:
    // New animation rows always start from 1.
    int32_t DefaultKey() const override { return 1; }
};

}  // namespace Game::Config

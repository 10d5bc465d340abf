#pragma once

#include <cstdint>

#include "config/records/data_table_config.h"
#include "config/types/privilege_type.h"

namespace Game::Config {

// The account level that unlocks a meta feature. Carried as data; nothing reads it yet.
struct MechanicUnlockRecord {
    RetentionLayer::FeaturesType type = RetentionLayer::FeaturesType::None;
    int32_t level = 0;

    RetentionLayer::FeaturesType KeyToSearch() const { return type; }
};
RECORD_FIELDS(MechanicUnlockRecord, FIELD(type), FIELD(level))

class MechanicUnlockConfig final
    : public DataTableConfig<RetentionLayer::FeaturesType, MechanicUnlockRecord> {
public:
    RetentionLayer::FeaturesType DefaultKey() const override { return RetentionLayer::FeaturesType::None; }
};

}  // namespace Game::Config

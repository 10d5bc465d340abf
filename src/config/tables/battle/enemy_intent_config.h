#pragma once

#include <string>

#include "config/records/data_table_config.h"

namespace Game::Config {

// An intent key with the address of its icon sprite.
struct EnemyIntentRecord {
    std::string id;
    std::string icon;
    bool isCalculatingOutputValue = false;
    const std::string& KeyToSearch() const { return id; }
};
RECORD_FIELDS(EnemyIntentRecord, FIELD(id), FIELD(icon), FIELD(isCalculatingOutputValue))

class EnemyIntentConfig final : public DataTableConfig<std::string, EnemyIntentRecord> {};

}  // namespace Game::Config

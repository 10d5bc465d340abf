/*
 * Describes the refill rules as table rows looked up by stamina type instead of a numeric id, with
 * Energy as both a new record's type and the table's default key.
 */
#pragma once

#include <cstdint>

#include "config/converters/time_span_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/meta_resource_kinds.h"

namespace Game::Config {

// How one kind of stamina refills.
struct StaminaRecord {
    RetentionLayer::StaminaType staminaType = RetentionLayer::StaminaType::Energy;
    TimeSpan duration{};  // the regeneration or refill period
    int32_t capacity = 0;
    int32_t increment = 0;  // gained per period
    RetentionLayer::RegenerateType regenerateType = RetentionLayer::RegenerateType::Regenerating;

    RetentionLayer::StaminaType KeyToSearch() const { return staminaType; }
};
// Only the duration goes through a converter of its own; the other four columns use the default
// form of their field types.
RECORD_FIELDS(StaminaRecord, FIELD(staminaType),
              FIELD_WITH(duration, Configurations::Converter::TimeSpanCsvConverter), FIELD(capacity),
              FIELD(increment), FIELD(regenerateType))

class StaminaConfig final : public DataTableConfig<RetentionLayer::StaminaType, StaminaRecord> {
public:
    RetentionLayer::StaminaType DefaultKey() const override { return RetentionLayer::StaminaType::Energy; }
};

}  // namespace Game::Config

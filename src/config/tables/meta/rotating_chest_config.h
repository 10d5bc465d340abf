#pragma once

#include <cstdint>

#include "config/converters/time_span_csv_converter.h"
#include "config/records/data_table_config.h"

namespace Game::Config {

// One step of the limited chest's cycle (1, 2, ..., N, 1, ...): the chest it offers and for how
// long.
struct RotatingChestRecord {
    int32_t id = 0;
    int32_t chestEquipmentConfigId = 0;
    TimeSpan duration{};

    int32_t KeyToSearch() const { return id; }
    friend bool operator==(const RotatingChestRecord&, const RotatingChestRecord&) = default;
};
RECORD_FIELDS(RotatingChestRecord, FIELD(id), FIELD(chestEquipmentConfigId),
              FIELD_WITH(duration, Configurations::Converter::TimeSpanCsvConverter))

class RotatingChestConfig final : public DataTableConfig<int32_t, RotatingChestRecord> {
public:
    // The record count itself.
    int32_t DefaultKey() const override { return Records().Count(); }
};

}  // namespace Game::Config

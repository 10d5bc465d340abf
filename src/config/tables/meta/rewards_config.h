#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/resource_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"

namespace Game::Config {

// One step of the fifteen-day event's reward track.
struct RewardsRecord {
    int32_t id = 0;
    int32_t xp = 0;  // event points needed
    Resource standardReward;
    std::vector<Resource> premiumRewards;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(RewardsRecord, FIELD(id), FIELD(xp),
              FIELD_WITH(standardReward, Configurations::Converter::ResourceCsvConverter),
              FIELD_WITH(premiumRewards, Configurations::Converter::ResourceListCsvConverter))

class RewardsConfig final : public DataTableConfig<int32_t, RewardsRecord> {
public:
    // The record count itself.
    int32_t DefaultKey() const override { return Records().Count(); }
};

}  // namespace Game::Config

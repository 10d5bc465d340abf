/*
 * Describes a reward step as plain data: an experience requirement and three separate resource
 * lists, looked up by id.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/resource_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"

namespace Game::Config {

// A three-track reward step. No asset of this table is loaded; carried as data.
struct EventRewardRecord {
    int32_t id = 0;
    int32_t xpRequired = 0;
    std::vector<Resource> freeRewards;
    std::vector<Resource> premiumRewards;
    std::vector<Resource> deluxeRewards;

    int32_t KeyToSearch() const { return id; }
};
// The three lists share one list converter, so a cell of any track can hold several resources; the
// id and the requirement use the default form.
RECORD_FIELDS(EventRewardRecord, FIELD(id), FIELD(xpRequired),
              FIELD_WITH(freeRewards, Configurations::Converter::ResourceListCsvConverter),
              FIELD_WITH(premiumRewards, Configurations::Converter::ResourceListCsvConverter),
              FIELD_WITH(deluxeRewards, Configurations::Converter::ResourceListCsvConverter))

class EventRewardConfig final : public DataTableConfig<int32_t, EventRewardRecord> {};

}  // namespace Game::Config

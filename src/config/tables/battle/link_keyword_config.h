#pragma once

#include <cstdint>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"
#include "config/values/id.h"

namespace Game::Config {

// The general keywords shown as sub-keywords of a tooltip (of an item, perk, curse, intent or
// general keyword; one table each).
struct LinkKeywordRecord {
    Id id;
    std::vector<int32_t> linkedKeys;
    const Id& KeyToSearch() const { return id; }
};
RECORD_FIELDS(LinkKeywordRecord, FIELD(id),
              FIELD_WITH(linkedKeys, Game::Configurations::Converter::IntegerListCsvConverter))

class LinkKeywordConfig final : public DataTableConfig<Id, LinkKeywordRecord> {
public:
    Id DefaultKey() const override { return Id(Records().Count() + 1); }
};

}  // namespace Game::Config

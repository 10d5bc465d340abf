#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/converters/resource_csv_converter.h"
#include "config/converters/time_span_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"

namespace Game::Config {

// The paid pack of a campaign chapter, keyed by its product key ("pack_chap_000").
struct ChapterPackRecord {
    std::string productKey;
    int32_t chapterId = 0;
    TimeSpan duration{};  // length of the timed offer
    std::vector<Resource> rewards;
    std::string profitValue;  // value text of the offer screens

    const std::string& KeyToSearch() const { return productKey; }
};
RECORD_FIELDS(ChapterPackRecord, FIELD(productKey), FIELD(chapterId),
              FIELD_WITH(duration, Configurations::Converter::TimeSpanCsvConverter),
              FIELD_WITH(rewards, Configurations::Converter::ResourceListCsvConverter), FIELD(profitValue))

class ChapterPackConfig final : public DataTableConfig<std::string, ChapterPackRecord> {};

}  // namespace Game::Config

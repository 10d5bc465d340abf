#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/converters/cell_converter.h"
#include "config/converters/resource_csv_converter.h"
#include "config/records/data_table_config.h"
#include "config/values/resource.h"

namespace Game::Config {

// One quest of a day: the quest table id, the event points it gives when claimed, its rewards.
struct QuestStackQuest {
    int32_t id = 0;
    int32_t xp = 0;
    std::vector<Resource> rewards;

    friend bool operator==(const QuestStackQuest&, const QuestStackQuest&) = default;
};
RECORD_FIELDS(QuestStackQuest, FIELD(id), FIELD(xp), FIELD(rewards))

// A day's quests in one cell: "id~xp~'resource;resource';id~xp~'resource'" — entries end at "';",
// the id and xp before "~'", the resources after it (apostrophes dropped). Reads only.
struct ListQuestsCsvConverter : CellConverter<ListQuestsCsvConverter, std::vector<QuestStackQuest>> {
    static std::vector<QuestStackQuest> Parse(std::string_view text);
};

// The record shape of a day of quests; the fifteen-day event's day table extends it.
struct QuestStackRecord {
    int32_t id = 0;
    std::vector<QuestStackQuest> quests;
    std::vector<Resource> rewards;  // of the whole day
    int32_t previousIndex = 0;      // 0: open from the start

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(QuestStackRecord, FIELD(id), FIELD_WITH(quests, ListQuestsCsvConverter),
              FIELD_WITH(rewards, Configurations::Converter::ResourceListCsvConverter), FIELD(previousIndex))

// No table of this exact class is loaded.
class QuestStackConfig final : public DataTableConfig<int32_t, QuestStackRecord> {
public:
    using Quest = QuestStackQuest;
};

}  // namespace Game::Config

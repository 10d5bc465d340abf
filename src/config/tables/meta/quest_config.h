#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/converters/list_converters.h"
#include "config/records/data_table_config.h"
#include "platform/enums/enum.h"

namespace Game::Config {

// How an event's amount changes a quest's progress.
enum class StackingType : uint8_t { Add = 0, Set = 1, Trigger = 2 };
ENUM_NAMES(StackingType, Add, Set, Trigger)

// One quest: its condition key ("quest_" + the condition's key), how progress stacks, the goal
// and the condition's parameters (a chapter id, say).
struct QuestRecord {
    int32_t id = 0;
    std::string logic;
    StackingType stackingType = StackingType::Add;
    float goal = 0;
    std::vector<int32_t> parameters;

    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(QuestRecord, FIELD(id), FIELD(logic), FIELD(stackingType), FIELD(goal),
              FIELD_WITH(parameters, Configurations::Converter::IntegerListCsvConverter))

class QuestConfig final : public DataTableConfig<int32_t, QuestRecord> {};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/converters/read_only_list_converter.h"
#include "config/records/data_table_config.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// One event of a stage as a table names it: its type and the indices the type reads.
struct StageEventEntry {
    StageEventType eventEventType = StageEventType::None;
    std::vector<int32_t> specialIndices;

    StageEventEntry() = default;
    StageEventEntry(StageEventType type, std::vector<int32_t> indices = {})
        : eventEventType(type), specialIndices(std::move(indices)) {}
};

// The events inserted at stage `stage`.
struct InsertedStageEvent {
    int32_t stage = 0;
    std::vector<StageEventEntry> events;

    InsertedStageEvent() = default;
    InsertedStageEvent(int32_t s, std::vector<StageEventEntry> e) : stage(s), events(std::move(e)) {}
};

// "stage~Type|note|index,Type;…": the events split at ',', the parts of one at '|'; the first
// part is the type's exact name, a third part its special index (',' separates the events, so
// an event carries one index at most). The middle part is a note for the author.
struct InsertedStageEventPoolsJsonConverter
    : ReadOnlyListConverter<InsertedStageEventPoolsJsonConverter, std::vector<InsertedStageEvent>> {
    static std::vector<InsertedStageEvent> Parse(std::string_view text);
    // The stage and each event's type and first special index (the note is not kept).
    static std::string Format(const std::vector<InsertedStageEvent>& list);
};

struct InsertedStageEventRecord {
    int32_t id = 0;
    std::vector<InsertedStageEvent> pools;
    int32_t KeyToSearch() const { return id; }

    // The first entry of `stage`, else false and null.
    bool TryGetDataByStage(int32_t stage, const InsertedStageEvent*& data) const {
        for (const auto& inserted : pools) {
            if (inserted.stage != stage) continue;
            data = &inserted;
            return true;
        }
        data = nullptr;
        return false;
    }
};
RECORD_FIELDS(InsertedStageEventRecord, FIELD(id), FIELD_WITH(pools, InsertedStageEventPoolsJsonConverter))

// Events inserted at stages. Not among the tables loaded at start.
class InsertedStageEventConfig final : public DataTableConfig<int32_t, InsertedStageEventRecord> {
public:
    using InsertedStageEvent = Game::Config::InsertedStageEvent;
    using PoolsJsonConverter = InsertedStageEventPoolsJsonConverter;

    InsertedStageEventConfig() { serializerType = SerializerType::Csv; }
};

}  // namespace Game::Config

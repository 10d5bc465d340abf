#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/converters/read_only_list_converter.h"
#include "config/types/stage_event_type.h"

namespace Game::Config {

// The event that stage `stage` always brings.
struct FixedStageEvent {
    int32_t stage = 0;
    StageEventType eventEventType = StageEventType::None;
    // What the type makes of them (a battle's own battle row, say); the day's record is made by
    // the event when the stage comes.
    std::vector<int32_t> specialIndices;

    FixedStageEvent() = default;
    FixedStageEvent(int32_t s, StageEventType type, std::vector<int32_t> indices = {})
        : stage(s), eventEventType(type), specialIndices(std::move(indices)) {}

    // "stage~type" or "stage~type~index,index;…": the type by its number and those special
    // indices. Any other number of parts fails.
    struct CollectionJsonConverter;
};

struct FixedStageEvent::CollectionJsonConverter
    : ReadOnlyListConverter<CollectionJsonConverter, std::vector<FixedStageEvent>> {
    static std::vector<FixedStageEvent> Parse(std::string_view text);
    // The stage, the type and the special indices: what a cell can hold.
    static std::string Format(const std::vector<FixedStageEvent>& list);
};

}  // namespace Game::Config

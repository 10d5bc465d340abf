#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/converters/read_only_list_converter.h"
#include "config/values/stage_event_data.h"

namespace Game::Config {

// The event that stage `stage` always brings.
struct FixedStageEvent {
    using Data = Game::Gameplay::StageEvents::Data;

    int32_t stage = 0;
    Data data;

    FixedStageEvent() = default;
    FixedStageEvent(int32_t s, Data d) : stage(s), data(std::move(d)) {}

    // "stage~type" or "stage~type~index,index;…": the type by its number, a new record of it
    // with those special indices, not inserted. Any other number of parts fails.
    struct CollectionJsonConverter;
};

struct FixedStageEvent::CollectionJsonConverter
    : ReadOnlyListConverter<CollectionJsonConverter, std::vector<FixedStageEvent>> {
    static std::vector<FixedStageEvent> Parse(std::string_view text);
    // The stage, the type and the special indices: what a cell can hold.
    static std::string Format(const std::vector<FixedStageEvent>& list);
};

}  // namespace Game::Config

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/types/stage_event_state_data.h"
#include "config/types/stage_event_type.h"
#include "core/json/string_enum_converter.h"
#include "platform/json/codec.h"
#include "platform/json/fields.h"
#include "run/stage_event_data.h"

namespace Game {

// A feature of an event type and whether this run has unlocked it.
struct StageEventFeatureData {
    StageEventType stageEventType = StageEventType::None;
    std::string logic;
    bool canBeUnlocked = false;
    bool isUnlocked = false;

    friend bool operator==(const StageEventFeatureData&, const StageEventFeatureData&) = default;
};
RECORD_FIELDS(StageEventFeatureData, FIELD_WITH(stageEventType, Quendar::Core::StringEnumConverter),
              FIELD(logic), FIELD(canBeUnlocked), FIELD(isUnlocked))

// The run's day-loop state. Maps keyed by event type are written with the type's name.
class StageEventStateData final
    : public Quendar::StageEventSystems::Core::StageEventStateData<StageEventType,
                                                                   Gameplay::StageEvents::Data> {
public:
    using Base =
        Quendar::StageEventSystems::Core::StageEventStateData<StageEventType, Gameplay::StageEvents::Data>;

    // The stage at which each event type was last chosen.
    std::map<StageEventType, int32_t> lastStageEventTypeAppeared;
    std::map<StageEventType, std::vector<StageEventFeatureData>> stageEventFeatures;
    // Extra success chance per event type.
    std::map<StageEventType, float> additionalSuccessRate;

    // Empty, then SetDefaultValue.
    StageEventStateData();
    // As read back: nothing is filled.
    struct ForReading {};
    explicit StageEventStateData(ForReading) {}

    // One feature record per feature of every event type the registry knows, both flags off;
    // an empty array for an event without features, no entry for a type without an event.
    void SetDefaultValue() override;
};

}  // namespace Game

namespace platform::json {

template <>
struct JsonTraits<Game::StageEventStateData> {
    static void Write(JsonWriter& w, const Game::StageEventStateData& d, WriteContext& ctx);
    static void Read(const Json& j, Game::StageEventStateData& d, ReadContext& ctx);
};

}  // namespace platform::json

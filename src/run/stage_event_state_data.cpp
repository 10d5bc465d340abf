/*
 * Fills a run's day-loop state with its starting features and moves that state to and from JSON.
 * The default constructor asks the IStageEvent registry for the features of each event type, while
 * the constructor for reading skips this, so a state built for a save starts with no features of
 * its own. Write and Read spell the member names separately, so a name changed in one must change
 * in the other or saved values are no longer found.
 */
#include "run/stage_event_state_data.h"

#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "run/entities/entity_json.h"
#include "run/stage_event.h"

namespace Game {

using Quendar::Core::TypeBinder::Binded;

StageEventStateData::StageEventStateData() {
    SetDefaultValue();
}

// Can be called again: each list is cleared before it is refilled, so features are not doubled,
// but their unlock flags go back to false. The other members are left as they are.
void StageEventStateData::SetDefaultValue() {
    // No registry (a tool, a test without events): no event types to describe.
    if (!Binded<IStageEvent>::IsInitialized()) return;
    for (const auto& entry : platform::EnumEntries<StageEventType>()) {
        const auto stageEvent = Binded<IStageEvent>::Get(entry.name);
        if (!stageEvent) continue;
        // Indexing creates the entry before the features are walked, which is how an event without
        // features still gets its empty list. A type skipped above never reaches this line.
        auto& features = stageEventFeatures[entry.value];
        features.clear();
        for (const auto& feature : stageEvent->Features())
            if (feature) features.push_back({entry.value, feature->Key(), false, false});
    }
}

}  // namespace Game

namespace platform::json {

using namespace Game::EntityRecords;

void JsonTraits<Game::StageEventStateData>::Write(JsonWriter& w, const Game::StageEventStateData& d,
                                                  WriteContext& ctx) {
    w.BeginObject();
    w.Key("Version");
    w.Int(d.Version);
    w.Key("selectingStageEvents");
    WriteValue(w, d.selectingStageEvents, ctx);
    w.Key("selectedStageEvents");
    WriteValue(w, d.selectedStageEvents, ctx);
    w.Key("stageToChangeWeightStageEventGroup");
    w.Int(d.stageToChangeWeightStageEventGroup);
    w.Key("stageToChangeWeightStageEventFortune");
    w.Int(d.stageToChangeWeightStageEventFortune);
    w.Key("stageToChangeWeightStageEventType");
    w.Int(d.stageToChangeWeightStageEventType);
    w.Key("goalStage");
    w.Int(d.goalStage);
    // The key is left out altogether when no event is current, rather than written as null.
    if (d.currentStageEventData) {
        w.Key("currentStageEventData");
        WriteValue(w, d.currentStageEventData, ctx);
    }
    w.Key("lastStageEventTypeAppeared");
    WriteValue(w, d.lastStageEventTypeAppeared, ctx);
    w.Key("stageEventFeatures");
    WriteValue(w, d.stageEventFeatures, ctx);
    w.Key("additionalSuccessRate");
    WriteValue(w, d.additionalSuccessRate, ctx);
    w.EndObject();
}

void JsonTraits<Game::StageEventStateData>::Read(const Json& j, Game::StageEventStateData& d,
                                                 ReadContext& ctx) {
    constexpr std::string_view type = "StageEventStateData";
    ExpectObject(j, type, ctx);
    ReadPlain(j, "Version", type, ctx, d.Version);
    // Null entries of the lists are events that could not be read; they are dropped.
    auto readList = [&](std::string_view key, Game::StageEventStateData::EventList& list) {
        ReadPlain(j, key, type, ctx, list);
        // Runs after the list is read and keeps the order of what remains: A, null, B becomes A,
        // B.
        std::erase(list, nullptr);
    };
    readList("selectingStageEvents", d.selectingStageEvents);
    readList("selectedStageEvents", d.selectedStageEvents);
    ReadPlain(j, "stageToChangeWeightStageEventGroup", type, ctx, d.stageToChangeWeightStageEventGroup);
    ReadPlain(j, "stageToChangeWeightStageEventFortune", type, ctx, d.stageToChangeWeightStageEventFortune);
    ReadPlain(j, "stageToChangeWeightStageEventType", type, ctx, d.stageToChangeWeightStageEventType);
    ReadPlain(j, "goalStage", type, ctx, d.goalStage);
    ReadPlain(j, "currentStageEventData", type, ctx, d.currentStageEventData);
    ReadPlain(j, "lastStageEventTypeAppeared", type, ctx, d.lastStageEventTypeAppeared);
    ReadPlain(j, "stageEventFeatures", type, ctx, d.stageEventFeatures);
    ReadPlain(j, "additionalSuccessRate", type, ctx, d.additionalSuccessRate);
}

}  // namespace platform::json

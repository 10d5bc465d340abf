#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include <string>

#include "config/types/stage_event_core_data.h"
#include "config/types/stage_event_type.h"
#include "platform/json/codec.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/reward.h"

namespace Game::Gameplay::StageEvents {

// The record of one day's event, from its selection until the day ends.
class Data : public Quendar::StageEventSystems::Core::Data<StageEventType> {
public:
    using Reward = Game::Gameplay::Modes::Base::Rewards::Reward;

    std::vector<int32_t> choiceIndices;
    std::deque<DialogueState> dialogueStates;
    // Unset only in a record read back from a save before its reward is read.
    std::optional<Reward> reward;

    // A record being read from a save: empty histories, no reward yet, and no type until one is
    // read, so a record of a type this build does not know stays None and its day ends at once.
    Data() { eventEventType = StageEventType::None; }
    explicit Data(StageEventType type) : Data(type, {}, false) {}
    Data(StageEventType type, std::vector<int32_t> indices, bool inserted)
        : Quendar::StageEventSystems::Core::Data<StageEventType>(type, std::move(indices), inserted),
          reward(Reward{}) {}

    // "EventType: NormalBattle, SpecialIndices: [101, 102], IsInserted: False".
    std::string ToString() const;
};

}  // namespace Game::Gameplay::StageEvents

namespace platform::json {

// Exactly "eventEventType", "specialIndices", "isInserted", "reward", in that order; the day's
// choice and dialogue histories are never written, so a record read back starts them empty.
// Other members are ignored; one that cannot be read is a member error and keeps its default.
template <>
struct JsonTraits<Game::Gameplay::StageEvents::Data> {
    static void Write(JsonWriter& w, const Game::Gameplay::StageEvents::Data& d, WriteContext& ctx);
    static void Read(const Json& j, Game::Gameplay::StageEvents::Data& d, ReadContext& ctx);
};

}  // namespace platform::json

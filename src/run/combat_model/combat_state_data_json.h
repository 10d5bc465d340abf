#pragma once

#include "run/combat_model/combat_state_data.h"
#include "run/entities/entity_json.h"

// The save forms of the battle data and the board: every field by name; the deck as its three
// piles. Not written: the board's mask and dead list (rebuilt from the slots), the deck's stream.
namespace platform::json {

template <>
struct JsonTraits<Game::Formation> {
    static void Write(JsonWriter& w, const Game::Formation& f, WriteContext& ctx);
    static void Read(const Json& j, Game::Formation& f, ReadContext& ctx);
};

template <>
struct JsonTraits<Game::CombatStateData> {
    static void Write(JsonWriter& w, const Game::CombatStateData& d, WriteContext& ctx);
    static void Read(const Json& j, Game::CombatStateData& d, ReadContext& ctx);
};

}  // namespace platform::json

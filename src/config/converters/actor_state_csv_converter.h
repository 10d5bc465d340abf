#pragma once

#include <string>
#include <string_view>

#include "config/types/actor_state.h"

namespace Game::Configurations::Converter {

// "actorId~side~emotion", side and emotion by the standard parse; "id~side" is Normal, "id"
// alone Left and Normal; four fields or more, and the empty cell, are ActorState::Invalid().
// Written as "3~Right~Happy". Serves every ActorState through its cell traits.
struct ActorStateCsvConverter {
    static ActorState Parse(std::string_view text);
    static std::string ToString(const ActorState& state);
};

}  // namespace Game::Configurations::Converter

#pragma once

#include <string_view>

#include "run/combat_model/combat_state_data.h"

namespace Game {
struct BaseGameplayModeData;
}  // namespace Game

namespace Game::Gameplay::Operations {

// The running battle's data. Rules that read the pool, the water, the grab lists or the board
// raise InvalidOperation (naming `operation`) when no battle runs, before they change anything.
CombatStateData& RequireBattle(BaseGameplayModeData& data, std::string_view operation);

}  // namespace Game::Gameplay::Operations

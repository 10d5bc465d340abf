#pragma once

#include "config/types/enemy_types.h"

namespace Game {

// A stage event that fights; registered in the battle registry under its type's name.
class IBattle {
public:
    virtual ~IBattle() = default;
    virtual Game::BattleDifficulty BattleDifficulty() const = 0;
};

}  // namespace Game

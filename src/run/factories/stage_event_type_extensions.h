#pragma once

#include "config/types/enemy_types.h"
#include "config/types/stage_event_type.h"

namespace Game {

struct StageEventTypeExtensions {
    // The difficulty of the battle registered under the type's name; Normal when none is.
    static BattleDifficulty ToBattleDifficulty(StageEventType type);
};

}  // namespace Game

#pragma once

#include "config/types/enemy_types.h"
#include "config/types/stage_event_type.h"

namespace Game {

struct StageEventTypeExtensions {
    // The group of the event registered under the type's name; Specific when none is.
    static EventGroup ToEventGroupType(StageEventType type);
    // Its fortune type; None when none is registered.
    static FortuneType ToFortuneType(StageEventType type);
    // The difficulty of the battle registered under the type's name; Normal when none is.
    static BattleDifficulty ToBattleDifficulty(StageEventType type);
};

}  // namespace Game

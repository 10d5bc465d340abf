#pragma once

#include "platform/json/fields.h"
#include "run/entities/stat.h"

namespace Game {

// The campfire's part of the run: how strongly its boons act. Equipment raises it with Set
// modifiers; the campfire only reads it.
struct CampfireData {
    Stat effectMultiplier{1.0f};
};
RECORD_FIELDS(CampfireData, FIELD(effectMultiplier))

}  // namespace Game

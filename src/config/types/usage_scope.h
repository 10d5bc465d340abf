#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// How long a spell or passive lasts.
enum class UsageScope : uint8_t { Permanent = 0, Battle = 1, Turn = 2, Usage = 3, Stage = 4 };
ENUM_NAMES(UsageScope, Permanent, Battle, Turn, Usage, Stage)

// How a spell is triggered.
enum class TriggerType : uint8_t { Manual = 0, Auto = 1 };
ENUM_NAMES(TriggerType, Manual, Auto)

}  // namespace Game

#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::RetentionLayer {

// The two kinds of talent in the talent tree.
enum class TalentType : int32_t { None = -1, Core = 0, Perk = 1 };
ENUM_NAMES(TalentType, None, Core, Perk)

}  // namespace Game::RetentionLayer

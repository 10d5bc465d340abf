#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// Written by name in records (EnumNameConverter).
enum class Status : uint8_t { Inactive = 0, Active = 1, Unclaimed = 2, Claimed = 3 };
ENUM_NAMES(Status, Inactive, Active, Unclaimed, Claimed)

}  // namespace Game

/*
 * Three lock states with fixed numbers; value-initialization gives Locked, which is zero.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

enum class LockState : uint8_t { Locked = 0, CanBeUnlocked = 1, Unlocked = 2 };
ENUM_NAMES(LockState, Locked, CanBeUnlocked, Unlocked)

}  // namespace Game

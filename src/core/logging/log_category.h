/*
 * Log categories as single bits that can be combined; All (-1) sets every bit.
 */
#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Quendar::Core {

enum class LogCategory : int32_t { None = 0, Global = 1, Battle = 2, AnimationClip = 4, All = -1 };
ENUM_FLAGS(LogCategory, None, Global, Battle, AnimationClip, All)

}  // namespace Quendar::Core

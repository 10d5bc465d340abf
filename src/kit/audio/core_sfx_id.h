#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Quendar::Audio {

// The few interface sounds the shared UI library plays without knowing the game's sound ids.
enum class CoreSfxId : uint8_t { None = 0, OnButtonClick = 1, OnButtonHold = 2, OnButtonClickT2 = 3 };
ENUM_NAMES(CoreSfxId, None, OnButtonClick, OnButtonHold, OnButtonClickT2)

}  // namespace Quendar::Audio

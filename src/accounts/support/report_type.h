#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::RetentionLayer::Support {

// The kind of report chosen in the report popup.
enum class ReportType : uint8_t { Bug = 0, Suggestion = 1 };
ENUM_NAMES(ReportType, Bug, Suggestion)

}  // namespace Game::RetentionLayer::Support

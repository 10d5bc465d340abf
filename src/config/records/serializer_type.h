#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game::Config {

// The text form in which a table imports and exports.
enum class SerializerType : int32_t { Json = 0, Csv = 1 };
ENUM_NAMES(SerializerType, Json, Csv)

}  // namespace Game::Config

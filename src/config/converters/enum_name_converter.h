#pragma once

#include "core/json/string_enum_converter.h"

namespace Game::Config {

// An enum member written by its name; reading takes a name (any case) or a number.
using EnumNameConverter = Quendar::Core::StringEnumConverter;

}  // namespace Game::Config

#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// The account providers a player can sign in with; their names are shown on the sign-in buttons.
// The providers are powers of two, None none of them.
enum class SignInType : uint8_t { None = 0, Quendar = 1, Google = 2, Apple = 4 };
ENUM_NAMES(SignInType, None, Quendar, Google, Apple)

}  // namespace Game

#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Game {

// The account providers a player can sign in with; their names are shown on the sign-in buttons.
enum class SignInType : int32_t { Google = 0, Apple = 1, Quendar = 2 };
ENUM_NAMES(SignInType, Google, Apple, Quendar)

}  // namespace Game

#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "platform/exception.h"
#include "platform/math/vector.h"

namespace platform::physics_checks {

// Box2D aborts the process on bad numbers, so every public call checks them first and names the
// object and the field.
[[noreturn]] inline void Fail(std::string_view object, std::string_view field, std::string_view why) {
    Throw(ExceptionKind::Argument,
          std::string(object) + ": " + std::string(field) + " " + std::string(why) + ".");
}

inline void Finite(float value, std::string_view object, std::string_view field) {
    if (!std::isfinite(value)) Fail(object, field, "must be a finite number");
}

inline void Finite(Vector2 value, std::string_view object, std::string_view field) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) Fail(object, field, "must be finite");
}

inline void NonNegative(float value, std::string_view object, std::string_view field) {
    Finite(value, object, field);
    if (value < 0) Fail(object, field, "must not be negative");
}

}  // namespace platform::physics_checks

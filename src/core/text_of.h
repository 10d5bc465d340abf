#pragma once

#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "core/class_name.h"

namespace Quendar::Core {

// The text form of a value in messages: its own ToString() (member or found by argument-dependent
// look-up), fmt's form, an enumeration's number, a pointer's target (nothing for null), or else
// the class name.
template <class T>
std::string TextOf(const T& value) {
    if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires { ToString(value); }) {
        return std::string(ToString(value));
    } else if constexpr (std::is_enum_v<T> && !fmt::is_formattable<T>::value) {
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (fmt::is_formattable<T>::value && !std::is_pointer_v<T>) {
        return fmt::format("{}", value);
    } else if constexpr (requires {
                             static_cast<bool>(value);
                             *value;
                         }) {
        return value ? TextOf(*value) : std::string();
    } else {
        return ClassName<T>();
    }
}

}  // namespace Quendar::Core

#pragma once

#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "platform/enums/enum.h"

namespace Quendar::RandomGenerators {

// The text of a key for messages: an enum with declared names by its name, ToString(key) where
// the key's type offers one, an enum without names by its number, fmt's form otherwise.
template <class T>
std::string KeyText(const T& key) {
    if constexpr (platform::NamedEnum<T>) {
        return platform::EnumName(key);
    } else if constexpr (requires { ToString(key); }) {
        return std::string(ToString(key));
    } else if constexpr (std::is_enum_v<T>) {
        return platform::EnumName(key);
    } else {
        return fmt::format("{}", key);
    }
}

}  // namespace Quendar::RandomGenerators

#pragma once

#include <string>
#include <type_traits>

#include <fmt/format.h>

namespace Quendar::RandomGenerators {

// The text of a key for messages: ToString(key) where the key's type offers one (enums with
// names do), fmt's form otherwise, and an enum's number as a last resort.
template <class T>
std::string KeyText(const T& key) {
    if constexpr (requires { ToString(key); }) {
        return std::string(ToString(key));
    } else if constexpr (std::is_enum_v<T>) {
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(key));
    } else {
        return fmt::format("{}", key);
    }
}

}  // namespace Quendar::RandomGenerators

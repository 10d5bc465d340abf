#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "platform/enums/enum.h"

namespace Quendar::Core {

// Text helpers: the null-or-empty test, saved-dictionary keys and the snake-case converter.
struct StringUtilities {
    static constexpr const char* KEY_PREFIX = "K_";
    static constexpr char32_t Whitespace = U' ';
    static constexpr char32_t SnakeCaseSeparator = U'_';

    enum class SeparatedCaseState : int32_t { Start = 0, Lower = 1, Upper = 2, NewWord = 3 };

    static bool IsNullOrEmpty(const std::string* value) { return value == nullptr || value->empty(); }
    static bool IsNullOrEmpty(std::string_view value) { return value.empty(); }

    // "K_" and the value's text form (numbers in the invariant form; enums by name, as the
    // saved records write them).
    template <class T>
    static std::string ToKey(const T& data) {
        if constexpr (std::is_enum_v<T>)
            return KEY_PREFIX + platform::EnumName(data);
        else
            return fmt::format("{}{}", KEY_PREFIX, data);
    }

    static std::string ToSnakeCase(std::string_view s) { return ToSeparatedCase(s, '_'); }
    // UTF-8 in and out; the separator is one character.
    static std::string ToSeparatedCase(std::string_view s, char32_t separator);
};

}  // namespace Quendar::Core

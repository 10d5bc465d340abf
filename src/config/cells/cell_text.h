#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/json/type_name.h"

// The pieces every cell reader shares: exact splitting, the invariant number forms, the four
// enum-name rules and the failure texts. Readers raise platform::Exception; the cell converter
// base turns that into a read failure with the path.
namespace Game::Configurations::Converter::CellText {

// Splits at every `separator`, keeping empty parts: "a;;b" has three, "a;" ends in an empty one.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Blanks and tabs around a piece, as the number parsers allow them.
std::string_view TrimBlanks(std::string_view text);

// A 32-bit integer: blanks around, an optional sign, decimal digits.
int32_t ParseInt(std::string_view text);
std::optional<int32_t> TryParseInt(std::string_view text);

// A single-precision number: blanks, sign, '.', exponent; `groups` also allows ',' between the
// digits before the point. Always the invariant form, never the locale.
float ParseFloat(std::string_view text, bool groups = true);
std::optional<float> TryParseFloat(std::string_view text, bool groups = true);

// The shortest text that reads back to the same float ("5", "0.7", "1e+20").
std::string FormatFloat(float value);

[[noreturn]] void FailFormat(std::string_view text);
[[noreturn]] void FailMissingField();
[[noreturn]] void FailSerialization(std::string message);

// The enumeration's own name, without its namespaces.
template <class E>
std::string EnumShortName() {
    const std::string& full = platform::json::TypeName<E>();
    size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

namespace detail {
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
}

// Exact name (or any case): a constant's name; failing that the whole text as an integer,
// defined or not; failing both an Argument error naming the text and the enumeration.
template <platform::NamedEnum E>
E ParseEnumName(std::string_view text, bool ignoreCase = false) {
    for (const auto& e : platform::EnumEntries<E>())
        if (e.name == text) return e.value;
    if (ignoreCase)
        for (const auto& e : platform::EnumEntries<E>())
            if (detail::EqualsIgnoreCase(e.name, text)) return e.value;
    if (auto n = TryParseInt(text)) return static_cast<E>(static_cast<std::underlying_type_t<E>>(*n));
    platform::Throw(platform::ExceptionKind::Argument, "Requested value '" + std::string(text) +
                                                           "' was not found in " + EnumShortName<E>() + ".");
}

// The standard parse: blanks ignored, one name, names joined by "," (or-ed), or a number.
template <platform::NamedEnum E>
E ParseEnumStandard(std::string_view text, bool ignoreCase = false) {
    return platform::EnumParse<E>(text, ignoreCase);
}

// Name or alias, constants tried in declaration order.
template <platform::NamedEnum E>
E ParseEnumByMemberValue(std::string_view text) {
    for (const auto& e : platform::EnumEntries<E>()) {
        if (e.name == text) return e.value;
        if constexpr (requires { PlatformEnumAliasesOf(E{}); }) {
            for (const auto& alias : PlatformEnumAliasesOf(E{}))
                if (alias.value == e.value && alias.name == text) return e.value;
        }
    }
    platform::Throw(platform::ExceptionKind::Argument,
                    "Cannot parse '" + std::string(text) + "' to " + EnumShortName<E>());
}

// The serialized alias of a constant, else its name.
template <platform::NamedEnum E>
std::string EnumMemberValue(E value) {
    if constexpr (requires { PlatformEnumAliasesOf(E{}); }) {
        for (const auto& alias : PlatformEnumAliasesOf(E{}))
            if (alias.value == value) return std::string(alias.name);
    }
    return platform::EnumName(value);
}

}  // namespace Game::Configurations::Converter::CellText

/*
 * Converts the text of one table cell to a plain value and back, choosing the grammar at compile
 * time from the value's type. ReadPlainCell trims and parses through the helpers in detail and
 * reports bad text to the read context with the original cell quoted; WritePlainCell produces the
 * matching text. The two have to change together, or an exported table no longer imports as the
 * same values. The concepts let other code test whether a converter handles cells of a given type.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "config/cells/cell_traits.h"
#include "platform/enums/enum.h"
#include "platform/json/context.h"
#include "platform/json/type_name.h"

// Table cells: the text of one CSV cell to a value and back. Plain values (numbers, booleans,
// texts, enums) are parsed here in the invariant form ('.' decimal point, never the locale).
// A value type with a cell grammar of its own specialises CellTraits; a record field with its
// own grammar names a converter that has ReadCell/WriteCell.
namespace Game::Config {

// A converter that reads cells of M.
template <class C, class M>
concept CellReader = requires(std::string_view cell, M& value, platform::json::ReadContext& ctx) {
    // Only has to compile: the return type is not checked, as errors go through ctx.
    C::ReadCell(cell, value, ctx);
};
// A converter that writes cells of M.
template <class C, class M>
concept CellWriter = requires(const M& value) {
    { C::WriteCell(value) } -> std::convertible_to<std::optional<std::string>>;
};

// The match is exact, so among text types std::string alone qualifies; bool and the character
// types count as arithmetic.
template <class T>
concept PlainCell = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

namespace detail {

// Returns a view into the caller's text, so it must not outlive that text. Carriage returns are
// trimmed too, which covers the last cell of a line ending in CR LF; line feeds are kept.
inline std::string_view TrimCell(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// An integer in the invariant form: optional sign, surrounding blanks allowed.
template <class I>
std::from_chars_result ParseIntegerCell(std::string_view text, I& out) {
    text = TrimCell(text);
    // std::from_chars does not accept a leading plus, so it is dropped first: "+7" reads as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // std::from_chars stops quietly at the first character it cannot use. For "12x" it reports
    // success with 12 already stored in out, so the end position has to be checked to reject the
    // cell.
    if (result.ec == std::errc() && (result.ptr != text.data() + text.size() || text.empty()))
        result.ec = std::errc::invalid_argument;
    if (text.empty()) result.ec = std::errc::invalid_argument;
    return result;
}

template <class F>
bool ParseFloatCell(std::string_view text, F& out) {
    text = TrimCell(text);
    // These spellings are the ones FloatText writes, so special values survive an export and
    // import.
    if (text == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (text == "Infinity" || text == "-Infinity") {
        out = text.front() == '-' ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "1e999" is out of range for a double, while "1,5" parses as 1 and
    // stops at the comma.
    return ec == std::errc() && end == text.data() + text.size();
}

// std::to_chars without a precision gives the shortest text that reads back as the same value, so
// 0.1f becomes "0.1"; 64 characters are ample for that form. NaN and infinities are handled first
// because it would spell them differently.
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

}  // namespace detail

// The branch order matters: bool is also an integral type, so it has to be tested before the
// integers or "true" would be parsed as a number.
template <PlainCell M>
void ReadPlainCell(std::string_view cell, M& value, platform::json::ReadContext& ctx) {
    using platform::json::FailRead;
    using platform::json::TypeName;
    if constexpr (std::is_same_v<M, std::string>) {
        // Text is kept exactly as it stands, blanks included, unlike the other kinds, which are
        // trimmed.
        value.assign(cell);
    } else if constexpr (std::is_same_v<M, bool>) {
        auto text = detail::TrimCell(cell);
        if (platform::detail::EqualsIgnoreCase(text, "true")) {
            value = true;
        } else if (platform::detail::EqualsIgnoreCase(text, "false")) {
            value = false;
        } else {
            FailRead(ctx, "Could not convert " + std::string(cell) + " to boolean.");
        }
    } else if constexpr (std::is_enum_v<M>) {
        auto text = detail::TrimCell(cell);
        if constexpr (platform::NamedEnum<M>) {
            if (auto parsed = platform::EnumTryParse<M>(text, true)) {
                value = *parsed;
                return;
            }
        } else {
            // An enum without registered names is stored as its number. The number must fit the
            // underlying type but is not checked against the declared enumerators.
            std::underlying_type_t<M> raw{};
            if (detail::ParseIntegerCell(text, raw).ec == std::errc()) {
                value = static_cast<M>(raw);
                return;
            }
        }
        FailRead(ctx,
                 "Error converting value \"" + std::string(cell) + "\" to type '" + TypeName<M>() + "'.");
    } else if constexpr (std::is_integral_v<M>) {
        auto result = detail::ParseIntegerCell(cell, value);
        // Separates a number that does not fit from text that is no number: "300" for a uint8_t
        // lands here, while "-1" for an unsigned type is reported as not convertible, since a
        // minus sign is not accepted there.
        if (result.ec == std::errc::result_out_of_range)
            FailRead(ctx,
                     "Value " + std::string(cell) + " is too large or too small for " + TypeName<M>() + ".");
        if (result.ec != std::errc())
            FailRead(ctx, "Could not convert string to integer: " + std::string(cell) + ".");
    } else {
        if (!detail::ParseFloatCell(cell, value))
            FailRead(ctx, "Could not convert string to " + TypeName<M>() + ": " + std::string(cell) + ".");
    }
}

// The result is optional to fit the CellWriter form. An empty string is still a written value, not
// an absent one.
template <PlainCell M>
std::optional<std::string> WritePlainCell(const M& value) {
    if constexpr (std::is_same_v<M, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<M, bool>) {
        return std::string(value ? "true" : "false");
    } else if constexpr (std::is_enum_v<M>) {
        if constexpr (platform::NamedEnum<M>)
            return platform::EnumName(value);
        else
            return std::to_string(platform::EnumToInt(value) + 0);
    } else if constexpr (std::is_integral_v<M>) {
        return std::to_string(value + 0);  // +0: 8-bit integers as numbers
    } else {
        return detail::FloatText(value);
    }
}

}  // namespace Game::Config

#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/enums/for_each.h"
#include "platform/exception.h"

// Names for enums. One declaration beside the enum lists its members once:
//
//   enum class LogCategory : int32_t { None = 0, Global = 1, Battle = 2, All = -1 };
//   ENUM_FLAGS(LogCategory, None, Global, Battle, All)      // or ENUM_NAMES for a plain enum
//   ENUM_ALIASES(LogCategory, (Everything, All))             // extra names that parse, optional
//
// and platform::EnumName / EnumTryParse / EnumParse follow the usual text rules: a value's text
// is its name, else (flags) its set flags' names joined by ", ", else its decimal number; parsing
// takes a name, a number, or (for any enum) a comma-separated list of names whose values are or-ed.
// Members that share a value: the first listed is the name written.
namespace platform {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E, size_t N>
struct EnumTable {
    std::array<EnumEntry<E>, N> entries;
    bool flags;
};

namespace detail {
template <class E, size_t N>
constexpr EnumTable<E, N> MakeEnumTable(bool flags, std::array<EnumEntry<E>, N> entries) {
    return {entries, flags};
}
struct NoEnumAliases {};
}  // namespace detail

// An enum that has an ENUM_NAMES or ENUM_FLAGS declaration.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    PlatformEnumTableOf(E{});
};

template <class E>
concept FlagsEnum = NamedEnum<E> && PlatformEnumTableOf(E{})
.flags;

template <class E>
constexpr auto EnumToInt(E value) noexcept {
    return static_cast<std::underlying_type_t<E>>(value);
}

namespace detail {

// Values as 64-bit patterns, sign-extended, so flag tests work alike for every width.
template <class E>
constexpr uint64_t Bits(E value) noexcept {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>)
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<U>(value)));
    else
        return static_cast<uint64_t>(static_cast<U>(value));
}

template <class E>
std::string NumberText(E value) {
    return std::to_string(EnumToInt(value) + 0);  // +0 promotes char-sized types to int
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;
std::string_view Trim(std::string_view text) noexcept;

template <class E>
struct EnumData {
    std::vector<EnumEntry<E>> names;    // declared members, in declaration order
    std::vector<EnumEntry<E>> parsing;  // members then aliases
    std::vector<EnumEntry<E>> byValue;  // one entry per distinct value (the first name), ascending bits
    bool flags = false;

    static const EnumData& Get() {
        static const EnumData data = [] {
            EnumData d;
            constexpr auto table = PlatformEnumTableOf(E{});
            d.flags = table.flags;
            d.names.assign(table.entries.begin(), table.entries.end());
            d.parsing = d.names;
            if constexpr (requires { PlatformEnumAliasesOf(E{}); }) {
                constexpr auto aliases = PlatformEnumAliasesOf(E{});
                d.parsing.insert(d.parsing.end(), aliases.begin(), aliases.end());
            }
            for (const auto& e : d.names) {
                bool seen = std::any_of(d.byValue.begin(), d.byValue.end(),
                                        [&](const EnumEntry<E>& o) { return o.value == e.value; });
                if (!seen) d.byValue.push_back(e);
            }
            std::stable_sort(
                d.byValue.begin(), d.byValue.end(),
                [](const EnumEntry<E>& a, const EnumEntry<E>& b) { return Bits(a.value) < Bits(b.value); });
            return d;
        }();
        return data;
    }

    const EnumEntry<E>* Find(E value) const noexcept {
        for (const auto& e : byValue)
            if (e.value == value) return &e;
        return nullptr;
    }
};

template <class E>
std::optional<E> ParseNumber(std::string_view text) {
    using U = std::underlying_type_t<E>;
    using Wide = std::conditional_t<std::is_signed_v<U>, int64_t, uint64_t>;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Wide wide{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    using Lim =
        std::conditional_t<sizeof(U) == 1, std::conditional_t<std::is_signed_v<U>, int8_t, uint8_t>, U>;
    if (wide < static_cast<Wide>(std::numeric_limits<Lim>::min()) ||
        wide > static_cast<Wide>(std::numeric_limits<Lim>::max()))
        return std::nullopt;
    return static_cast<E>(static_cast<U>(wide));
}

}  // namespace detail

template <NamedEnum E>
constexpr bool EnumIsFlags() {
    return PlatformEnumTableOf(E{}).flags;
}

// Every declared member in declaration order (aliases are not members).
template <NamedEnum E>
std::span<const EnumEntry<E>> EnumEntries() {
    return detail::EnumData<E>::Get().names;
}

template <NamedEnum E>
bool EnumIsDefined(E value) {
    return detail::EnumData<E>::Get().Find(value) != nullptr;
}

template <class E>
requires std::is_enum_v<E>
constexpr bool EnumHasFlag(E value, E flag) noexcept {
    return (detail::Bits(value) & detail::Bits(flag)) == detail::Bits(flag);
}

// The value's standard text.
template <class E>
requires std::is_enum_v<E> std::string EnumName(E value) {
    if constexpr (!NamedEnum<E>) {
        return detail::NumberText(value);
    } else {
        const auto& data = detail::EnumData<E>::Get();
        if (auto* e = data.Find(value)) return std::string(e->name);
        if (!data.flags || detail::Bits(value) == 0) return detail::NumberText(value);
        // Take the largest flags first, then list them from the smallest.
        uint64_t rest = detail::Bits(value);
        std::vector<std::string_view> parts;
        for (auto it = data.byValue.rbegin(); it != data.byValue.rend(); ++it) {
            uint64_t bits = detail::Bits(it->value);
            if (bits != 0 && (rest & bits) == bits) {
                rest &= ~bits;
                parts.push_back(it->name);
            }
        }
        if (rest != 0) return detail::NumberText(value);
        std::string text;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            if (!text.empty()) text += ", ";
            text += *it;
        }
        return text;
    }
}

// A name, a number, or a comma-separated list of names (or-ed together). Blanks around each
// piece are ignored.
template <NamedEnum E>
std::optional<E> EnumTryParse(std::string_view text, bool ignoreCase = false) {
    text = detail::Trim(text);
    if (text.empty()) return std::nullopt;
    char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') return detail::ParseNumber<E>(text);
    const auto& data = detail::EnumData<E>::Get();
    uint64_t bits = 0;
    while (true) {
        size_t comma = text.find(',');
        std::string_view piece = detail::Trim(text.substr(0, comma));
        const EnumEntry<E>* match = nullptr;
        for (const auto& e : data.parsing) {
            if (e.name == piece) {
                match = &e;
                break;
            }
        }
        if (!match && ignoreCase) {
            for (const auto& e : data.parsing) {
                if (detail::EqualsIgnoreCase(e.name, piece)) {
                    match = &e;
                    break;
                }
            }
        }
        if (!match) return std::nullopt;
        bits |= detail::Bits(match->value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(bits));
}

// As EnumTryParse; a text that does not parse raises the Argument exception.
template <NamedEnum E>
E EnumParse(std::string_view text, bool ignoreCase = false) {
    if (auto v = EnumTryParse<E>(text, ignoreCase)) return *v;
    Throw(ExceptionKind::Argument, "Requested value '" + std::string(text) + "' was not found.");
}

}  // namespace platform

#define PLATFORM_ENUM_ENTRY(Type, member) ::platform::EnumEntry<Type>{Type::member, #member},
#define PLATFORM_ENUM_UNPACK(...) __VA_ARGS__
#define PLATFORM_ENUM_ALIAS_X(...) PLATFORM_ENUM_ALIAS_Y(__VA_ARGS__)
#define PLATFORM_ENUM_ALIAS_Y(Type, alias, member) ::platform::EnumEntry<Type>{Type::member, #alias},
#define PLATFORM_ENUM_ALIAS(Type, pair) PLATFORM_ENUM_ALIAS_X(Type, PLATFORM_ENUM_UNPACK pair)

#define PLATFORM_ENUM_TABLE(Type, isFlags, ...)                                                 \
    [[maybe_unused]] constexpr auto PlatformEnumTableOf(Type) {                                 \
        return ::platform::detail::MakeEnumTable<Type>(                                         \
            isFlags, std::array{PLATFORM_PP_FOR_EACH(PLATFORM_ENUM_ENTRY, Type, __VA_ARGS__)}); \
    }

// A plain enum: names and parsing.
#define ENUM_NAMES(Type, ...) PLATFORM_ENUM_TABLE(Type, false, __VA_ARGS__)

// A flags enum: names, the flag-combination text, and the bit operators.
#define ENUM_FLAGS(Type, ...)                                                          \
    PLATFORM_ENUM_TABLE(Type, true, __VA_ARGS__)                                       \
    [[maybe_unused]] constexpr Type operator|(Type a, Type b) noexcept {               \
        return static_cast<Type>(::platform::EnumToInt(a) | ::platform::EnumToInt(b)); \
    }                                                                                  \
    [[maybe_unused]] constexpr Type operator&(Type a, Type b) noexcept {               \
        return static_cast<Type>(::platform::EnumToInt(a) & ::platform::EnumToInt(b)); \
    }                                                                                  \
    [[maybe_unused]] constexpr Type operator^(Type a, Type b) noexcept {               \
        return static_cast<Type>(::platform::EnumToInt(a) ^ ::platform::EnumToInt(b)); \
    }                                                                                  \
    [[maybe_unused]] constexpr Type operator~(Type a) noexcept {                       \
        return static_cast<Type>(~::platform::EnumToInt(a));                           \
    }                                                                                  \
    [[maybe_unused]] constexpr Type& operator|=(Type& a, Type b) noexcept {            \
        return a = a | b;                                                              \
    }                                                                                  \
    [[maybe_unused]] constexpr Type& operator&=(Type& a, Type b) noexcept {            \
        return a = a & b;                                                              \
    }

// Extra names that parse to a member: ENUM_ALIASES(Color, (Grey, Gray), (Crimson, Red)).
#define ENUM_ALIASES(Type, ...)                                                          \
    [[maybe_unused]] constexpr auto PlatformEnumAliasesOf(Type) {                        \
        return std::array{PLATFORM_PP_FOR_EACH(PLATFORM_ENUM_ALIAS, Type, __VA_ARGS__)}; \
    }

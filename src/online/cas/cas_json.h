#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/enums/enum.h"
#include "platform/json/codec.h"
#include "platform/json/settings.h"

// The account server's JSON: how its records are read, and its enumerations that travel as texts
// of their own ("google-sign-in").
namespace Quendar::Online {

// Reading the account server's bodies: names in any case, unknown members ignored, missing ones
// and nulls at their defaults; anything else (a wrong type, an enum text that names nothing)
// fails the whole read. Writing: compact, absent members as null.
const platform::json::JsonSettings& CasJsonSettings();

template <class E>
struct WireText {
    E value;
    std::string_view text;
};

// An enumeration written as its wire text; reading takes that text (exactly, else in any case)
// or a number. A text that names nothing fails the read. Each enumeration declares its texts
// with a `WireTextsOf(E)` function beside it.
struct WireEnumConverter {
    template <class E>
    requires std::is_enum_v<E>
    static void Write(platform::json::JsonWriter& w, const E& value, platform::json::WriteContext&) {
        for (const auto& entry : WireTextsOf(E{}))
            if (entry.value == value) {
                w.String(entry.text);
                return;
            }
        w.Int(static_cast<int64_t>(platform::EnumToInt(value)));
    }

    template <class E>
    requires std::is_enum_v<E>
    static void Read(const platform::json::Json& j, E& value, platform::json::ReadContext& ctx) {
        if (j.is_number()) {
            platform::json::ReadEnum(j, value, ctx);
            return;
        }
        if (!j.is_string())
            platform::json::FailRead(ctx, "Unexpected token " + std::string(j.type_name()) +
                                              " when reading " + platform::json::TypeName<E>() + ".");
        const auto& text = j.get_ref<const std::string&>();
        const auto texts = WireTextsOf(E{});
        for (const auto& entry : texts)
            if (entry.text == text) {
                value = entry.value;
                return;
            }
        for (const auto& entry : texts)
            if (platform::detail::EqualsIgnoreCase(entry.text, text)) {
                value = entry.value;
                return;
            }
        platform::json::FailRead(
            ctx, "Error converting value \"" + text + "\" to type '" + platform::json::TypeName<E>() + "'.");
    }
};

}  // namespace Quendar::Online

#pragma once

#include <type_traits>

#include "platform/json/codec.h"

namespace Quendar::Core {

// An enum member written as its name ("BaseAdditive") instead of its number. A value without
// a name is written as its number in a string; reading takes a name (any case) or a number,
// as a string or a plain number.
struct StringEnumConverter {
    template <class E>
    requires std::is_enum_v<E>
    static void Write(platform::json::JsonWriter& w, const E& value, platform::json::WriteContext&) {
        w.String(platform::EnumName(value));
    }

    template <class E>
    requires std::is_enum_v<E>
    static void Read(const platform::json::Json& j, E& value, platform::json::ReadContext& ctx) {
        platform::json::ReadValue(j, value, ctx);
    }
};

}  // namespace Quendar::Core

#pragma once

#include <type_traits>

#include "platform/json/codec.h"

namespace Game::Config {

// An enum member written by its name; reading takes a name (any case) or a number.
struct EnumNameConverter {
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

}  // namespace Game::Config

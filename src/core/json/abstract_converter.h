#pragma once

#include <memory>
#include <type_traits>

#include "platform/json/codec.h"

namespace Quendar::Core {

// Reads a member declared with an abstract type as one fixed concrete type, without type tags;
// writes it as the record layer would.
template <class TReal, class TAbstract>
requires std::derived_from<TReal, TAbstract>
struct AbstractConverter {
    template <class P>
    static void Write(platform::json::JsonWriter& w, const P& value, platform::json::WriteContext& ctx) {
        platform::json::WriteValue(w, value, ctx);
    }
    template <class P>
    static void Read(const platform::json::Json& j, P& value, platform::json::ReadContext& ctx) {
        if (j.is_null()) {
            value.reset();
            return;
        }
        auto real = std::make_unique<TReal>();
        platform::json::ReadValue(j, *real, ctx);
        value = std::move(real);
    }
};

}  // namespace Quendar::Core

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/codec.h"

namespace Game::Config {

// A value type that reads and writes itself as one cell wherever it occurs (Id, StatId,
// ActorState, StatModel). A specialisation has
//   static void ReadCell(std::string_view cell, T& value, platform::json::ReadContext& ctx);
//   static std::optional<std::string> WriteCell(const T& value);
// and may add ReadToken(const Json&, T&, ReadContext&) for tokens that are not texts.
template <class T>
struct CellTraits;

template <class T>
concept HasCellTraits = requires(std::string_view cell, T& value, platform::json::ReadContext& ctx) {
    CellTraits<T>::ReadCell(cell, value, ctx);
    { CellTraits<T>::WriteCell(static_cast<const T&>(value)) } -> std::same_as<std::optional<std::string>>;
};

// The JSON form of such a type: its cell as a JSON text. JsonTraits specialisations derive
// from this.
template <class T>
struct CellJson {
    static void Write(platform::json::JsonWriter& w, const T& value, platform::json::WriteContext&) {
        auto text = CellTraits<T>::WriteCell(value);
        if (text)
            w.String(*text);
        else
            w.Null();
    }
    static void Read(const platform::json::Json& j, T& value, platform::json::ReadContext& ctx) {
        if (j.is_string()) {
            CellTraits<T>::ReadCell(j.get_ref<const std::string&>(), value, ctx);
            return;
        }
        if constexpr (requires { CellTraits<T>::ReadToken(j, value, ctx); }) {
            CellTraits<T>::ReadToken(j, value, ctx);
        } else {
            platform::json::FailRead(ctx, std::string("Unexpected token ") +
                                              platform::json::detail::TokenName(j) + " when reading " +
                                              platform::json::TypeName<T>() + ".");
        }
    }
};

}  // namespace Game::Config

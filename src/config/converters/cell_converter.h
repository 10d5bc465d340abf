#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/exception.h"
#include "platform/json/codec.h"

namespace Game::Config {

// The base of every field cell converter. Derived gives
//   static M Parse(std::string_view cell);                 // raises platform::Exception
// and may give
//   static std::optional<std::string> WriteCell(const M&); // nullopt: declines to write
//   static void ReadToken(const Json&, M&, ReadContext&);  // tokens that are not texts
// The JSON form follows: a text token is read as a cell; Write writes the cell as a JSON text,
// or the member's default JSON form when the converter declines. By default a token that is not
// a text is read in that default form, so whatever was written reads back.
template <class Derived, class M>
struct CellConverter {
    using value_type = M;
    // True for values with no JSON form but their cell (a converter that always writes).
    static constexpr bool kCellOnly = false;

    static void ReadCell(std::string_view cell, M& value, platform::json::ReadContext& ctx) {
        try {
            value = Derived::Parse(cell);
        } catch (const platform::Exception& e) {
            platform::json::FailRead(ctx, e.Message());
        }
    }

    static std::optional<std::string> WriteCell(const M&) { return std::nullopt; }

    static void ReadToken(const platform::json::Json& j, M& value, platform::json::ReadContext& ctx) {
        if (j.is_null()) {
            Derived::ReadCell({}, value, ctx);
            return;
        }
        platform::json::ReadValue(j, value, ctx);
    }

    static void Read(const platform::json::Json& j, M& value, platform::json::ReadContext& ctx) {
        if (j.is_string()) {
            Derived::ReadCell(j.get_ref<const std::string&>(), value, ctx);
            return;
        }
        Derived::ReadToken(j, value, ctx);
    }

    static void Write(platform::json::JsonWriter& w, const M& value, platform::json::WriteContext& ctx) {
        if (auto text = Derived::WriteCell(value)) {
            w.String(*text);
        } else if constexpr (Derived::kCellOnly) {
            w.Null();
        } else {
            platform::json::WriteValue(w, value, ctx);
        }
    }

protected:
    // For converters whose cells are texts only.
    [[noreturn]] static void FailNotText(const platform::json::Json& j, platform::json::ReadContext& ctx) {
        platform::json::FailRead(ctx, std::string("Unable to cast a ") +
                                          platform::json::detail::TokenName(j) + " token to a cell text.");
    }
    // Reads a number or boolean token as the cell of its text (5 reads as the cell "5");
    // false, and nothing read, for any other token.
    static bool ReadScalarCell(const platform::json::Json& j, M& value, platform::json::ReadContext& ctx) {
        if (!j.is_number() && !j.is_boolean()) return false;
        Derived::ReadCell(j.dump(), value, ctx);
        return true;
    }
};

}  // namespace Game::Config

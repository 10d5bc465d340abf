#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "config/table/cell_value.h"
#include "platform/json/json.h"

namespace Game::Configurations::Converter {

// A dictionary cell: key~value;key~value. An entry without a value takes DefaultValue (the
// value type's default, or `Derived::DefaultValue()` when a derived converter gives one); the
// first entry of a key wins; a piece of three or more parts makes the whole cell an empty
// dictionary without a log line; a part that does not convert fails the cell.
//
//   struct BuffLikeConverter : DictionaryCsvConverter<int32_t, int32_t, BuffLikeConverter> {
//       static int32_t DefaultValue() { return 1; }
//   };
//
// It declines to write a cell: the dictionary is exported in its JSON object form, which it
// also reads back, so a JSON export imports alike.
template <class K, class V, class Derived = void>
struct DictionaryCsvConverter {
    static V DefaultValue() { return V{}; }

    // Text to a key or value in the invariant form.
    template <class X>
    static X ConvertValue(std::string_view text, platform::json::ReadContext& ctx) {
        X value{};
        ::Game::Config::ReadPlainCell(text, value, ctx);
        return value;
    }

    template <class Map>
    static void ReadCell(std::string_view cell, Map& value, platform::json::ReadContext& ctx) {
        Map result;
        if (!cell.empty()) {
            size_t start = 0;
            while (true) {
                size_t end = cell.find(';', start);
                std::string_view piece =
                    cell.substr(start, end == std::string_view::npos ? cell.npos : end - start);
                size_t tilde = piece.find('~');
                if (tilde != std::string_view::npos && piece.find('~', tilde + 1) != std::string_view::npos) {
                    value = Map{};
                    return;
                }
                K key = ConvertValue<K>(piece.substr(0, tilde), ctx);
                V entry = tilde == std::string_view::npos ? DefaultOf()
                                                          : ConvertValue<V>(piece.substr(tilde + 1), ctx);
                result.emplace(std::move(key), std::move(entry));  // keeps the first entry of a key
                if (end == std::string_view::npos) break;
                start = end + 1;
            }
        }
        value = std::move(result);
    }

    template <class Map>
    static std::optional<std::string> WriteCell(const Map&) {
        return std::nullopt;
    }

    template <class Map>
    static void Read(const platform::json::Json& token, Map& value, platform::json::ReadContext& ctx) {
        if (token.is_string()) {
            ReadCell(token.get_ref<const std::string&>(), value, ctx);
        } else if (token.is_object()) {
            platform::json::ReadValue(token, value, ctx);
        } else {
            platform::json::FailRead(ctx, "Specified cast is not valid.");
        }
    }

    template <class Map>
    static void Write(platform::json::JsonWriter& writer, const Map& value,
                      platform::json::WriteContext& ctx) {
        platform::json::WriteValue(writer, value, ctx);
    }

private:
    static V DefaultOf() {
        if constexpr (std::is_void_v<Derived>)
            return DefaultValue();
        else
            return Derived::DefaultValue();
    }
};

}  // namespace Game::Configurations::Converter

/*
 * Declares the converter between a vector and its table cell, with the handling of JSON tokens
 * that are not cell text.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/converters/cell_converter.h"
#include "platform/math/vector.h"

namespace Game::Configurations::Converter {

// "x~y", two integers; any other number of fields is (0, 0). Written as "x~y".
struct Vector2CsvConverter : Game::Config::CellConverter<Vector2CsvConverter, platform::Vector2> {
    static constexpr bool kCellOnly = true;
    static platform::Vector2 Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const platform::Vector2& value);
    static void ReadToken(const platform::json::Json& j, platform::Vector2& value,
                          platform::json::ReadContext& ctx) {
        // Null is treated as an absent value and resets the target, so nothing it held before
        // survives; other tokens go to FailNotText.
        if (j.is_null()) {
            value = platform::Vector2(0, 0);
            return;
        }
        FailNotText(j, ctx);
    }
};

}  // namespace Game::Configurations::Converter

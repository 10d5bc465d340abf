#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "config/converters/cell_converter.h"

namespace Game {
// Durations in tables are whole seconds.
using TimeSpan = std::chrono::seconds;
}  // namespace Game

namespace Game::Configurations::Converter {

// "hours~minutes~seconds", three integers (hours above 23 and negative fields allowed). Written
// with the total hours, so a span of a day or more keeps its days. The empty cell, and a token
// that is not a text, give the zero span.
struct TimeSpanCsvConverter : Game::Config::CellConverter<TimeSpanCsvConverter, TimeSpan> {
    static constexpr bool kCellOnly = true;
    static TimeSpan Parse(std::string_view text);
    static std::optional<std::string> WriteCell(const TimeSpan& value);
    static void ReadToken(const platform::json::Json&, TimeSpan& value, platform::json::ReadContext&) {
        value = TimeSpan::zero();
    }
};

}  // namespace Game::Configurations::Converter

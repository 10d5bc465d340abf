#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/time/date_time.h"

namespace Game::Widgets {

class TimeUtils {
public:
    TimeUtils() = delete;
    // "dddd, dd MMMM yyyy HH:mm:ss" in invariant English: "Saturday, 01 March 2025 08:00:00".
    static std::string ToStringFormat(const Quendar::Core::DateTime& dateTime);
};

// Time spans in the records' JSON: written as the tick count (100 ns units); read from an integer
// of either width, or from a text holding one; anything else (null, a real number, other text)
// reads as the zero span.
class TimeSpanJsonConverter {
public:
    TimeSpanJsonConverter() = delete;
    static nlohmann::json Write(Quendar::Core::TickSpan span);
    static Quendar::Core::TickSpan Read(const nlohmann::json& token);
};

}  // namespace Game::Widgets

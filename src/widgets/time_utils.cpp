/*
 * Writes dates as fixed English text and converts tick spans to and from JSON. The day and month
 * names come from tables in the code, so the process locale does not change them. Read takes back
 * the integers that Write produces.
 */
#include "widgets/time_utils.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Game::Widgets {

std::string TimeUtils::ToStringFormat(const Quendar::Core::DateTime& dateTime) {
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    char text[96];
    // DayOfWeek() is used as an index with Sunday at 0, while months count from 1, hence the minus
    // one: March is 3 and sits at index 2.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d", kDays[dateTime.DayOfWeek()],
                  dateTime.Day(), kMonths[dateTime.Month() - 1], dateTime.Year(), dateTime.Hour(),
                  dateTime.Minute(), dateTime.Second());
    return text;
}

nlohmann::json TimeSpanJsonConverter::Write(Quendar::Core::TickSpan span) {
    return nlohmann::json(static_cast<int64_t>(span.count()));
}

Quendar::Core::TickSpan TimeSpanJsonConverter::Read(const nlohmann::json& token) {
    if (token.is_number_integer()) {
        // is_number_integer() holds for signed and unsigned values alike, and the parser stores
        // non-negative numbers as unsigned. One above the int64_t maximum reads as zero instead of
        // wrapping to a negative span.
        if (token.is_number_unsigned()) {
            const auto value = token.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return {};
            return Quendar::Core::TickSpan(static_cast<int64_t>(value));
        }
        return Quendar::Core::TickSpan(token.get<int64_t>());
    }
    if (token.is_string()) {
        const auto& text = token.get_ref<const std::string&>();
        int64_t ticks = 0;
        // from_chars skips no leading spaces and reports overflow through ec; comparing end with
        // the text's end turns away "12x".
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
            return Quendar::Core::TickSpan(ticks);
    }
    return {};
}

}  // namespace Game::Widgets

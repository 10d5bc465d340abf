/*
 * Turns a duration into text in two steps: Split cuts it into whole units, then the display flags
 * pick a format. The flag checks run from top to bottom and the first match wins, so their order
 * is part of the behaviour. Reading a text back is separate and adds up to four colon-separated
 * parts.
 */
#include "core/time/timer_utility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/exception.h"

namespace Quendar::Core {
namespace {

struct Parts {
    int64_t days, hours, minutes, seconds, hundredths;
};

// Without withDays the days stay 0 and the hours may pass 23: 90061 s gives 25 hours, or 1 day and
// 1 hour with it.
Parts Split(double t, bool withDays) {
    int64_t whole = static_cast<int64_t>(std::trunc(t));
    Parts p{};
    if (withDays) {
        p.days = whole / 86400;
        whole -= p.days * 86400;
    }
    p.hours = whole / 3600;
    p.minutes = whole / 60 % 60;
    p.seconds = whole % 60;
    // Taken from t, as whole has already lost the fraction: 65.25 gives 6525, and % 100 leaves 25.
    p.hundredths = static_cast<int64_t>(std::trunc(t * 100.0)) % 100;
    return p;
}

std::string Two(int64_t v) {
    // The sign is set aside while padding, so -5 becomes "-05".
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return v < 0 ? "-" + digits : digits;
}

std::optional<std::string> Required(double t, bool h, bool m, bool s, bool d) {
    Parts p = Split(t, d);
    // From one day up this comes first; a shorter duration falls through to the format without
    // days.
    if (h && m && s && d && p.days >= 1)
        return std::to_string(p.days) + "D:" + Two(p.hours) + "H " + Two(p.minutes) + "m " + Two(p.seconds) +
               "s";
    if (h && m && !s) return Two(p.hours) + "H " + Two(p.minutes) + "m";
    if (h && m) return Two(p.hours) + "H " + Two(p.minutes) + "m " + Two(p.seconds) + "s";
    if (m && s && !h) return Two(p.minutes) + "m " + Two(p.seconds) + "s";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> TimerUtility::FloatToTimeString(float t, bool h, bool m, bool s, bool ms, bool d) {
    Parts p = Split(t, d);
    const std::string clock = Two(p.hours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
    // Must precede the hundredths formats: once a day is shown, ms is ignored.
    if (h && m && s && d && p.days >= 1) return std::to_string(p.days) + "D:" + clock;
    if (h && m && s && ms) return clock + "." + Two(p.hundredths);
    if (m && s && ms && !h) return Two(p.minutes) + ":" + Two(p.seconds) + "." + Two(p.hundredths);
    if (s && ms && !h && !m) return Two(p.seconds) + "." + Two(p.hundredths);
    if (s && !h && !m) return Two(p.seconds);
    if (h && m && s) return clock;
    if (m && s && !h) return Two(p.minutes) + ":" + Two(p.seconds);
    if (h && m && d) {
        if (p.days > 0) return std::to_string(p.days) + "D:" + Two(p.hours) + ":" + Two(p.minutes);
        // Under one day the seconds appear although s is false: 3725 gives "01:02:05".
        return clock;
    }
    return std::nullopt;
}

std::optional<std::string> TimerUtility::FloatToTimeRequired(float t, bool h, bool m, bool s, bool d) {
    return Required(t, h, m, s, d);
}

std::string TimerUtility::ToTimeRequired(double t, bool h, bool m, bool s, bool d) {
    return Required(t, h, m, s, d).value_or("");
}

float TimerUtility::TimeStringToFloat(std::string_view text) {
    if (text.size() != 12)
        throw Exception(
            "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
    float parts[4] = {0, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 4 && start <= text.size(); ++i) {
        size_t cut = text.find(':', start);
        std::string_view piece =
            text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        float v = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // A part counts only if the number uses up the whole piece; "xx" leaves its slot at 0 and
        // the other parts still add up.
        if (ec == std::errc() && end == piece.data() + piece.size()) parts[i] = v;
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    // The last part is a count of milliseconds, not a decimal fraction, so "500" adds 0.5 s.
    return parts[0] * 3600.0f + parts[1] * 60.0f + parts[2] + parts[3] / 1000.0f;
}

}  // namespace Quendar::Core

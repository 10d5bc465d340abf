/*
 * Turns a time span or a number of seconds into countdown text, adding one component per requested
 * flag. Both forms build the text from left to right through AppendPart, then differ over days:
 * the span form puts them in front after the other parts are done, while the number form takes
 * them off first and only on request.
 */
#include "meta/time/time_formats.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "meta/time/timer.h"

namespace Game::RetentionLayer::Timers {
namespace {

// "{0:00}": at least two digits, a minus sign in front of them for a negative value.
void AppendTwoDigits(std::string& text, int64_t value) {
    char buffer[32];
    if (value < 0)
        std::snprintf(buffer, sizeof buffer, "-%02lld", static_cast<long long>(-value));
    else
        std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    text += buffer;
}

void AppendPart(std::string& text, char separator, int64_t value) {
    // The text so far decides whether a separator is due, so the first part gets none, but a day
    // part already written does count: "2D" is followed by ":01".
    if (!text.empty()) text += separator;
    AppendTwoDigits(text, value);
}

}  // namespace

std::string TimeFormatsExtensions::ToFormattedTimeInSeconds(Quendar::Core::TickSpan t, TimeFormats f) {
    using Quendar::Core::DateTime;
    const int64_t ticks = t.count();
    const int64_t perSecond = DateTime::kTicksPerSecond;
    const int64_t days = ticks / DateTime::kTicksPerDay;
    const int64_t hours = ticks / (3600 * perSecond) % 24;
    const int64_t minutes = ticks / (60 * perSecond) % 60;
    const int64_t seconds = ticks / perSecond % 60;
    // Taken from the whole span, so 7250 ms gives 7 seconds and 250 here; three digits can follow
    // the dot because the padding sets only a minimum width.
    const int64_t milliseconds = ticks / (perSecond / 1000) % 1000;

    std::string text;
    if (HasFlagFast(f, TimeFormats::Hours)) AppendPart(text, ':', hours);
    if (HasFlagFast(f, TimeFormats::Minutes)) AppendPart(text, ':', minutes);
    if (HasFlagFast(f, TimeFormats::Seconds)) AppendPart(text, ':', seconds);
    if (HasFlagFast(f, TimeFormats::Milliseconds)) AppendPart(text, '.', milliseconds);
    if (days >= 1) {
        if (!text.empty()) text.insert(0, " ");
        text.insert(0, std::to_string(days) + "D");
    }
    return text;
}

std::string TimeFormatsExtensions::ToFormattedTimeInSeconds(float t, TimeFormats f) {
    // The fraction is dropped here only for the whole units; the milliseconds branch below goes
    // back to t itself.
    int64_t w = static_cast<int64_t>(std::trunc(static_cast<double>(t)));
    std::string text;
    if (HasFlagFast(f, TimeFormats::Days)) {
        // 90000 s holds two days of 43200 s, and the 3600 s left over become hour 1.
        const int64_t d = w / Timer::SECOND_PER_DAY;
        if (d > 0) text += std::to_string(d) + "D";
        w -= d * Timer::SECOND_PER_DAY;
    }
    if (HasFlagFast(f, TimeFormats::Hours)) AppendPart(text, ':', w / Timer::SECOND_PER_HOUR);
    if (HasFlagFast(f, TimeFormats::Minutes)) AppendPart(text, ':', w / Timer::SECOND_PER_MINUTE % 60);
    if (HasFlagFast(f, TimeFormats::Seconds)) AppendPart(text, ':', w % 60);
    if (HasFlagFast(f, TimeFormats::Milliseconds)) {
        const float m = std::fmod(t * 100.0f, 99.0f);
        AppendPart(text, '.', static_cast<int64_t>(std::llround(m)));
    }
    return text;
}

}  // namespace Game::RetentionLayer::Timers

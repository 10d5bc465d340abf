#pragma once

#include <string>

#include "core/time/date_time.h"

namespace Game::RetentionLayer::Timers {

// The countdown texts of the meta screens.
class TimeFormatsExtensions {
public:
    enum class TimeFormats : int {
        None = 0,
        Milliseconds = 1,
        Seconds = 2,
        Minutes = 4,
        Hours = 8,
        Days = 16
    };

    TimeFormatsExtensions() = delete;

    // The form every screen uses: hours of the day, minutes, seconds, milliseconds as the flags
    // ask ("{0:00}", ":" and "." between), then "{0}D" in front whenever the span has whole days
    // (the Days flag is not read). Components are those of the signed span, cut toward zero.
    static std::string ToFormattedTimeInSeconds(Quendar::Core::TickSpan t, TimeFormats timeFormats);
    // Whole seconds with a twelve-hour day ("{0}D" only with Days), hours not reduced to 24, and
    // the milliseconds as the remainder of hundredths by 99.
    static std::string ToFormattedTimeInSeconds(float t, TimeFormats timeFormats);
    static bool HasFlagFast(TimeFormats value, TimeFormats flags) {
        return (static_cast<int>(value) & static_cast<int>(flags)) != 0;
    }
};

using TimeFormats = TimeFormatsExtensions::TimeFormats;

constexpr TimeFormats operator|(TimeFormats a, TimeFormats b) {
    return static_cast<TimeFormats>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace Game::RetentionLayer::Timers

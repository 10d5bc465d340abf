#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quendar::Core {

struct TimeListenerParam {
    TimeListenerParam(double t, std::function<void()> finish) : time(t), onFinish(std::move(finish)) {}
    double time;
    std::function<void()> onFinish;
};

// Durations in seconds as clock texts ("01:02:05", "1D:01:01:01", "01:05.50") or requirement
// texts ("01H 02m 05s"), and "hh:mm:ss:SSS" back to seconds. A duration is first cut to whole
// seconds toward zero; the two digits after a point are the hundredths of a second.
class TimerUtility {
public:
    static constexpr int DAY_PER_WEEK = 7;
    static constexpr int SECOND_PER_WEEK = 604800;
    static constexpr int SECOND_PER_DAY = 86400;
    static constexpr int SECOND_PER_HOUR = 3600;
    static constexpr int SECOND_PER_MINUTE = 60;

    static std::optional<std::string> FloatToTimeString(float t, bool displayHours, bool displayMinutes,
                                                        bool displaySeconds, bool displayMilliseconds,
                                                        bool displayDay);
    static std::optional<std::string> FloatToTimeRequired(float t, bool displayHours, bool displayMinutes,
                                                          bool displaySeconds, bool displayDay);
    static std::string ToTimeRequired(double t, bool displayHours, bool displayMinutes, bool displaySeconds,
                                      bool displayDay);
    // "hh:mm:ss:SSS" (12 characters, else the general exception); unreadable or missing parts
    // count as 0.
    static float TimeStringToFloat(std::string_view timeInStringNotation);
};

}  // namespace Quendar::Core

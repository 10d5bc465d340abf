#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

#include "platform/json/codec.h"

namespace Quendar::Core {

// Differences of dates: 100 ns ticks. Table spans (whole seconds) convert to it exactly.
using TickSpan = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

// A point in UTC, counted in 100 ns ticks from 0001-01-01 00:00:00 (`MinValue`, tick 0) up to
// 9999-12-31 23:59:59.9999999. Every date of the meta game is one of these, and days are UTC days.
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

    constexpr DateTime() noexcept = default;
    // Out of range raises ArgumentOutOfRange.
    explicit DateTime(int64_t ticks);
    // A UTC calendar time; a field out of its range raises ArgumentOutOfRange.
    static DateTime FromUtc(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                            int32_t second = 0);
    // The device's clock.
    static DateTime UtcNow();

    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr int64_t Ticks() const noexcept { return ticks_; }
    // Midnight of the same day.
    DateTime Date() const noexcept { return DateTime(Unchecked{}, ticks_ - ticks_ % kTicksPerDay); }
    // Sunday 0 .. Saturday 6.
    int32_t DayOfWeek() const noexcept { return static_cast<int32_t>((ticks_ / kTicksPerDay + 1) % 7); }
    int32_t Year() const noexcept;
    int32_t Month() const noexcept;
    int32_t Day() const noexcept;
    int32_t Hour() const noexcept { return static_cast<int32_t>(ticks_ / (3600 * kTicksPerSecond) % 24); }
    int32_t Minute() const noexcept { return static_cast<int32_t>(ticks_ / (60 * kTicksPerSecond) % 60); }
    int32_t Second() const noexcept { return static_cast<int32_t>(ticks_ / kTicksPerSecond % 60); }

    // Leaving the range raises ArgumentOutOfRange.
    DateTime AddDays(int64_t days) const;
    DateTime operator+(TickSpan span) const;
    DateTime operator-(TickSpan span) const;
    TickSpan operator-(const DateTime& other) const noexcept { return TickSpan(ticks_ - other.ticks_); }

    friend constexpr bool operator==(const DateTime&, const DateTime&) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(const DateTime&, const DateTime&) noexcept = default;

    // "2025-03-01T08:00:00Z"; seven fraction digits only when the time is not a whole second
    // ("2025-03-01T08:00:00.5000000Z").
    std::string ToString() const;
    // "YYYY-MM-DDTHH:MM:SS", then 0 to 7 fraction digits after a point, then "Z" or an offset
    // "+HH:MM" / "-HH:MM" (the time is converted to UTC). Anything else, or a time outside the
    // range, is no date.
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    struct Unchecked {};
    constexpr DateTime(Unchecked, int64_t ticks) noexcept : ticks_(ticks) {}
    void CivilDate(int32_t& year, int32_t& month, int32_t& day) const noexcept;

    int64_t ticks_ = 0;
};

inline const DateTime DateTime::MinValue{};
inline const DateTime DateTime::MaxValue{DateTime::kMaxTicks};

}  // namespace Quendar::Core

// Records keep dates as their text form; text that is no date is a member error.
template <>
struct platform::json::JsonTraits<Quendar::Core::DateTime> {
    static void Write(JsonWriter& w, const Quendar::Core::DateTime& value, WriteContext&) {
        w.String(value.ToString());
    }
    static void Read(const Json& j, Quendar::Core::DateTime& value, ReadContext& ctx);
};

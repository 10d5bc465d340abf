/*
 * Turns a count of ticks since 0001-01-01 UTC into calendar fields and text, and back. Dates go
 * through a day number counted from 1970-01-01, which kEpochOfDayZero shifts to the tick origin.
 * Values are range-checked before they are stored, so ticks_ stays within 0 to kMaxTicks and later
 * arithmetic relies on that. Bad arguments throw, whereas TryParse returns an empty optional,
 * which the JSON reader reports as a read failure.
 */
#include "core/time/date_time.h"

#include <cstdio>

#include "platform/exception.h"

namespace Quendar::Core {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (the civil-date algorithms).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) noexcept {
    // January and February count as months of the year before, so the year starts in March and the
    // leap day falls at its end, where it shifts no other month.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097
    // + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

constexpr int64_t kEpochOfDayZero = DaysFromCivil(1, 1, 1);  // 0001-01-01 from 1970-01-01

bool IsLeap(int64_t y) noexcept {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table; both callers test the month before they call.
int32_t DaysInMonth(int64_t y, int64_t m) noexcept {
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

[[noreturn]] void OutOfRange(const std::string& what) {
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange, what);
}

int64_t Checked(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks)
        OutOfRange("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return ticks;
}

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int64_t& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

// On a mismatch pos stays put, which lets TryParse look for 'Z' and then try an offset at the same
// place.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(int64_t ticks) : ticks_(Checked(ticks)) {}

DateTime DateTime::FromUtc(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                           int32_t second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        OutOfRange("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        OutOfRange("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    const int64_t days = DaysFromCivil(year, month, day) - kEpochOfDayZero;
    return DateTime(days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond);
}

DateTime DateTime::UtcNow() {
    const auto since =
        std::chrono::duration_cast<TickSpan>(std::chrono::system_clock::now().time_since_epoch());
    // system_clock counts from 1970-01-01; subtracting the negative day number adds the 719162
    // days since 0001-01-01.
    return DateTime(since.count() - kEpochOfDayZero * kTicksPerDay);
}

void DateTime::CivilDate(int32_t& year, int32_t& month, int32_t& day) const noexcept {
    const int64_t z = ticks_ / kTicksPerDay + kEpochOfDayZero + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year within the era; for
    // 1970-01-01, doe 135080 gives (135080 - 92 + 3 - 0) / 365 = 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March, so 10 and 11 become January and February. Those belong to the next
    // calendar year, which the following line adds back.
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    year = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
    month = static_cast<int32_t>(m);
    day = static_cast<int32_t>(d);
}

int32_t DateTime::Year() const noexcept {
    int32_t y, m, d;
    CivilDate(y, m, d);
    return y;
}
int32_t DateTime::Month() const noexcept {
    int32_t y, m, d;
    CivilDate(y, m, d);
    return m;
}
int32_t DateTime::Day() const noexcept {
    int32_t y, m, d;
    CivilDate(y, m, d);
    return d;
}

DateTime DateTime::AddDays(int64_t days) const {
    // Bounds the days before multiplying, so that the product cannot overflow; the exact limit is
    // left to operator+.
    if (days > kMaxTicks / kTicksPerDay + 1 || days < -(kMaxTicks / kTicksPerDay + 1))
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return *this + TickSpan(days * kTicksPerDay);
}

DateTime DateTime::operator+(TickSpan span) const {
    const int64_t s = span.count();
    // Compares the span with the room left on either side, because the sum itself might overflow;
    // the result then needs no second check.
    if ((s > 0 && s > kMaxTicks - ticks_) || (s < 0 && s < -ticks_))
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(Unchecked{}, ticks_ + s);
}

DateTime DateTime::operator-(TickSpan span) const {
    // INT64_MIN has no positive counterpart, so negating it below would overflow.
    if (span.count() == INT64_MIN)
        OutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return *this + TickSpan(-span.count());
}

std::string DateTime::ToString() const {
    int32_t y, mo, d;
    CivilDate(y, mo, d);
    char text[40];
    const int64_t fraction = ticks_ % kTicksPerSecond;
    // Whole seconds drop the fraction; otherwise it is padded to seven digits, so 5 ticks print as
    // .0000005.
    if (fraction == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, mo, d, Hour(), Minute(),
                      Second());
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", y, mo, d, Hour(), Minute(),
                      Second(), static_cast<long long>(fraction));
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    size_t pos = 0;
    int64_t y, mo, d, h, mi, s;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, s))
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        // An eighth digit stays unread and then fails the zone check.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions to ticks: .5 reads as 5 and becomes 5000000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    int64_t offsetMinutes = 0;
    // The zone is required. A 'Z' is consumed by the test itself and leaves the offset at 0.
    if (Expect(text, pos, 'Z')) {
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int64_t sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int64_t oh, om;
        if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om) || oh > 14 ||
            om > 59)
            return std::nullopt;
        offsetMinutes = sign * (oh * 60 + om);
    } else {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    const int64_t days = DaysFromCivil(y, mo, d) - kEpochOfDayZero;
    // The local time minus its offset is the UTC time.
    const int64_t ticks = days * kTicksPerDay + (h * 3600 + mi * 60 + s) * kTicksPerSecond + fraction -
                          offsetMinutes * 60 * kTicksPerSecond;
    // The offset can push a valid local time out of range: 0001-01-01T00:00:00+01:00 lands an hour
    // before tick 0.
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(Unchecked{}, ticks);
}

}  // namespace Quendar::Core

void platform::json::JsonTraits<Quendar::Core::DateTime>::Read(const Json& j, Quendar::Core::DateTime& value,
                                                               ReadContext& ctx) {
    if (!j.is_string())
        FailRead(ctx, std::string("Unexpected token ") + detail::TokenName(j) + " when reading a date.");
    const auto& text = j.get_ref<const std::string&>();
    auto parsed = Quendar::Core::DateTime::TryParse(text);
    // FailRead must not return here, since parsed is dereferenced next; value changes only after a
    // successful parse.
    if (!parsed) FailRead(ctx, "String '" + text + "' was not recognized as a valid DateTime.");
    value = *parsed;
}

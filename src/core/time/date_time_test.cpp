/*
 * Checks that ticks, calendar fields and text agree on the same UTC instant, first through
 * construction and arithmetic, then through parsing and printing, and last through a JSON record.
 * The parsing test runs one table in which a null expected text marks input that must be refused.
 * The record test reaches the date through the JSON library, so it also covers how unreadable text
 * is reported.
 */
#include "core/time/date_time.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/exception.h"
#include "platform/json/record_json.h"

namespace Quendar::Core {
namespace {

TEST(DateTimeTest, TicksFromTheFirstDayAndTheCalendar) {
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01T00:00:00Z");
    const auto t = DateTime::FromUtc(2025, 3, 1, 8, 0, 0);
    // Year 1 to 1970 spans 62135596800 s; adding 1740816000 gives 63876412800 s, and times
    // 10'000'000 that is this tick count.
    EXPECT_EQ(t.Ticks(), 638764128000000000);  // the same instant counted from the Unix epoch: 1740816000 s
    EXPECT_EQ(t.Year(), 2025);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 1);
    EXPECT_EQ(t.Hour(), 8);
    // 739310 whole days precede this date, and (739310 + 1) % 7 is 6.
    EXPECT_EQ(t.DayOfWeek(), 6);                   // a Saturday
    EXPECT_EQ(DateTime::MinValue.DayOfWeek(), 1);  // a Monday
    EXPECT_EQ(t.AddDays(1).DayOfWeek(), 0);
    EXPECT_EQ(t.Date(), DateTime::FromUtc(2025, 3, 1));
    EXPECT_EQ(DateTime::FromUtc(2024, 2, 28).AddDays(1), DateTime::FromUtc(2024, 2, 29));
    EXPECT_EQ(t - DateTime::FromUtc(2025, 2, 28, 8), TickSpan(std::chrono::hours(24)));
    // Table spans are whole seconds and convert exactly.
    const TickSpan span = std::chrono::seconds(6 * 60);
    EXPECT_EQ(span.count(), 3'600'000'000);
    EXPECT_EQ((t + span).ToString(), "2025-03-01T08:06:00Z");
    EXPECT_EQ(DateTime::MaxValue.ToString(), "9999-12-31T23:59:59.9999999Z");
    EXPECT_THROW(DateTime::MaxValue.AddDays(1), platform::Exception);
    // Tick 0 is the lowest value, so stepping back by a single tick already leaves the range.
    EXPECT_THROW(DateTime::MinValue - TickSpan(1), platform::Exception);
    EXPECT_THROW(DateTime::FromUtc(2025, 2, 29), platform::Exception);
    EXPECT_THROW(DateTime(-1), platform::Exception);
}

TEST(DateTimeTest, TheTextForm) {
    struct Row {
        const char* text;
        const char* utc;  // null: no date
    };
    // An offset is taken off to reach UTC: 09:30 at +01:30 is 08:00Z, while 23:00 at -09:00 is
    // 08:00Z on the next day, here also in the next month. Short fractions are padded on the
    // right, so .5 means 5000000 ticks, and a fraction of zeros prints as none.
    const Row rows[] = {
        {"2025-03-01T08:00:00Z", "2025-03-01T08:00:00Z"},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00Z"},
        {"2025-03-01T08:00:00.5Z", "2025-03-01T08:00:00.5000000Z"},
        {"2025-03-01T08:00:00.1234567Z", "2025-03-01T08:00:00.1234567Z"},
        {"2025-03-01T08:00:00.000Z", "2025-03-01T08:00:00Z"},
        {"2025-03-01T09:30:00+01:30", "2025-03-01T08:00:00Z"},
        {"2025-02-28T23:00:00.25-09:00", "2025-03-01T08:00:00.2500000Z"},
        {"2025-03-01T08:00:00", nullptr},
        {"2025-03-01 08:00:00Z", nullptr},
        {"2025-02-29T08:00:00Z", nullptr},
        {"2025-03-01T24:00:00Z", nullptr},
        {"2025-03-01T08:00:00.12345678Z", nullptr},
        {"2025-03-01T08:00:00.Z", nullptr},
        {"2025-03-01T08:00:00Zjunk", nullptr},
        {"0001-01-01T00:00:00+01:00", nullptr},  // before the first day
        {"", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = DateTime::TryParse(row.text);
        if (!row.utc) {
            EXPECT_FALSE(parsed);
            // A refused row holds no date, so it must not reach the dereference below.
            continue;
        }
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->ToString(), row.utc);
        // The printed form must read back as the same instant, even where the row spelled it with
        // an offset or a shorter fraction.
        EXPECT_EQ(DateTime::TryParse(parsed->ToString()), parsed);
    }
}

struct Trackers {
    std::map<std::string, DateTime> timeTrackers;
};
RECORD_FIELDS(Trackers, FIELD(timeTrackers))

TEST(DateTimeTest, RecordsKeepTheTextAndAStrangeTextIsAMemberError) {
    Trackers trackers;
    trackers.timeTrackers["Energy"] = DateTime::FromUtc(2025, 3, 1, 8);
    // The map sorts its keys by character code, which puts "Energy" before "min"; the exact JSON
    // text below relies on that order.
    trackers.timeTrackers["min"] = DateTime::MinValue;
    const auto settings = platform::json::JsonSettings::Persisted();
    const std::string text = platform::json::ToJson(trackers, settings);
    EXPECT_EQ(text, R"({"timeTrackers":{"Energy":"2025-03-01T08:00:00Z","min":"0001-01-01T00:00:00Z"}})");
    Trackers back;
    platform::json::ReadReport report;
    ASSERT_TRUE(platform::json::FromJson(text, back, settings, &report));
    EXPECT_EQ(back.timeTrackers, trackers.timeTrackers);
    EXPECT_EQ(report.memberErrors, 0);

    Trackers bad;
    // The read as a whole still succeeds: one bad date is counted in the report and does not make
    // FromJson return false.
    ASSERT_TRUE(platform::json::FromJson(R"({"timeTrackers":{"Energy":"yesterday"}})", bad,
                                         [] {
                                             auto s = platform::json::JsonSettings::Persisted();
                                             s.onMemberError = [](const platform::json::MemberError&) {};
                                             return s;
                                         }(),
                                         &report));
    EXPECT_EQ(report.memberErrors, 1);
}

}  // namespace
}  // namespace Quendar::Core

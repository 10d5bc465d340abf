/*
 * Checks the JSON look-ups, the separator helper, the date text and the tick-span converter. In
 * the first test a ConsoleCapture collects the error messages, so that logged failures can be told
 * from silent ones; it is cleared between steps to keep earlier messages out of later checks. The
 * second test compares results with fixed texts and tick counts and needs no capture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/console.h"
#include "widgets/string_utility.h"
#include "widgets/time_utils.h"

namespace Game::Widgets {
namespace {

using namespace std::chrono_literals;

TEST(StringUtilityTest, PathsAndKeysInJsonTexts) {
    platform::ConsoleCapture capture;
    const std::string json = R"({"a": {"b": "x", "n": 3, "list": [1, 2]}, "top": true})";
    EXPECT_EQ(StringUtility::GetValueByPath(json, "a/b"), "x");
    EXPECT_EQ(StringUtility::GetValueByPath(json, "a/n"), "3");
    // The array comes back through dump(), which writes no spaces, so "[1, 2]" in the source reads
    // "[1,2]" here.
    EXPECT_EQ(StringUtility::GetValueByPath(json, "a/list"), "[1,2]");
    EXPECT_TRUE(capture.Texts(platform::ConsoleLevel::Error).empty());

    EXPECT_EQ(StringUtility::GetValueByPath(json, "a/c"), "");
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error), (std::vector<std::string>{"Error at key c"}));
    capture.Clear();
    // "x" is no object: the next segment fails to parse.
    EXPECT_EQ(StringUtility::GetValueByPath(json, "a/b/z"), "");
    const auto errors = capture.Texts(platform::ConsoleLevel::Error);
    // An ASSERT, because errors[0] below would be out of range if nothing had been logged.
    ASSERT_EQ(errors.size(), 1u);
    // The middle of the message is the JSON library's own wording, so just the two ends are
    // compared.
    EXPECT_TRUE(errors[0].starts_with("Ex: ")) << errors[0];
    EXPECT_TRUE(errors[0].ends_with(" at path a/b/z")) << errors[0];
    capture.Clear();

    EXPECT_EQ(StringUtility::GetValueByKey(json, "top"), "True");
    // nlohmann::json keeps object keys sorted, hence "list" before "n" although the source has
    // them the other way round.
    EXPECT_EQ(StringUtility::GetValueByKey(json, "a"), R"({"b":"x","list":[1,2],"n":3})");
    EXPECT_EQ(StringUtility::GetValueByKey(json, "missing"), "");
    EXPECT_EQ(StringUtility::GetValueByKey("not json", "a"), "");
    EXPECT_EQ(StringUtility::GetValueByKey("[1]", "a"), "");
    EXPECT_TRUE(capture.Texts(platform::ConsoleLevel::Error).empty());  // silent
    EXPECT_EQ(StringUtility::GetValueByKey(json, "a/b"), "x");          // by path

    EXPECT_EQ(StringUtility::WithSeparator(0, ',', "text"), "text");
    EXPECT_EQ(StringUtility::WithSeparator(3, ',', "text"), ",text");
}

TEST(TimeUtilsTest, DateTextAndTimeSpansInJson) {
    EXPECT_EQ(TimeUtils::ToStringFormat(Quendar::Core::DateTime::FromUtc(2025, 3, 1, 8, 0, 0)),
              "Saturday, 01 March 2025 08:00:00");
    EXPECT_EQ(TimeUtils::ToStringFormat(Quendar::Core::DateTime::FromUtc(2024, 12, 25, 23, 5, 9)),
              "Wednesday, 25 December 2024 23:05:09");

    const Quendar::Core::TickSpan hour = 1h;
    const int64_t ticks = hour.count();
    EXPECT_EQ(TimeSpanJsonConverter::Write(hour), nlohmann::json(ticks));
    EXPECT_EQ(TimeSpanJsonConverter::Read(nlohmann::json(std::to_string(ticks))), hour);
    EXPECT_EQ(TimeSpanJsonConverter::Read(nlohmann::json(ticks)), hour);
    EXPECT_EQ(TimeSpanJsonConverter::Read(nlohmann::json(static_cast<int32_t>(600))),
              Quendar::Core::TickSpan(600));
    // 1.5 is a number but no integer, "soon" has no leading digits, and "12x" yields 12 but leaves
    // the x unread.
    for (const auto& zero : {nlohmann::json(1.5), nlohmann::json(nullptr), nlohmann::json("soon"),
                             nlohmann::json("12x"), nlohmann::json::array()})
        EXPECT_EQ(TimeSpanJsonConverter::Read(zero), Quendar::Core::TickSpan(0)) << zero.dump();
}

}  // namespace
}  // namespace Game::Widgets

/*
 * Checks which log entries reach the console, how values are turned into log text, and how timed
 * samples run and are reported. The LogManager tests first set a configuration or a path, then ask
 * the filter directly or log through loggers while a ConsoleCapture records what arrives. They
 * share LogManager's static state, which their fixture resets after each test; the text and
 * profiling tests need no such reset.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/logging/log_manager.h"
#include "core/logging/log_sample.h"
#include "core/logging/log_utility.h"
#include "core/logging/profiling_utility.h"
#include "platform/console.h"

namespace Quendar::Core {
namespace {
using platform::ConsoleCapture;
using platform::ConsoleLevel;

// Gives GetLogger a type to name a category after; sitting in the unnamed namespace, it also pins
// how that namespace is spelled in the text.
struct Probe {};

class LogManagerTest : public ::testing::Test {
protected:
    void TearDown() override { LogManager::ResetForTesting(); }
};

TEST_F(LogManagerTest, FilterMatrix) {
    using L = LogLevel;
    struct Case {
        LogCategory enabled;
        std::optional<std::string> category;
        LogLevel level;
        bool passes;
    };
    const std::string battle = LogManager::GetLogger(LogCategory::Battle)->Category();
    const std::string both = LogManager::GetLogger(LogCategory::Global | LogCategory::Battle)->Category();
    EXPECT_EQ(LogSample::Logger().Category(), "All");
    // Comparing addresses shows that repeated calls hand back the same logger object.
    EXPECT_EQ(&LogSample::Logger(), &LogSample::Logger());
    const std::string all = LogManager::GetLogger(LogCategory::All)->Category();
    const std::string probe = LogManager::GetLogger<Probe>()->Category();
    EXPECT_EQ(both, "Global, Battle");
    EXPECT_EQ(probe, "Quendar.Core.(anonymous namespace).Probe");
    // Rows at Error or Critical pass whatever is enabled. Below that the category text has to
    // match the enabled flags exactly: "global" fails on case, and a missing category fails too. A
    // Warning gets through for "Global" even with None enabled, yet not for the type-named
    // category under Battle.
    const Case cases[] = {
        {LogCategory::Battle, battle, L::Information, true},
        {LogCategory::Battle, battle, L::Warning, true},
        {LogCategory::Battle, "AnimationClip", L::Information, false},
        {LogCategory::Battle, both, L::Information, false},  // Global is not enabled
        {LogCategory::Battle, "Global", L::Information, true},
        {LogCategory::Battle, "AnimationClip", L::Error, true},
        {LogCategory::Battle, probe, L::Warning, false},
        {LogCategory::Battle, probe, L::Critical, true},
        {LogCategory::Battle, std::nullopt, L::Information, false},
        {LogCategory::Battle, "global", L::Information, false},
        {LogCategory::None, "Global", L::Warning, true},
        {LogCategory::None, "None", L::Information, true},
        {LogCategory::None, battle, L::Information, false},
        {LogCategory::None, battle, L::Critical, true},
        {LogCategory::Battle, all, L::Information, false},
        {LogCategory::All, all, L::Information, true},
        {LogCategory::Global | LogCategory::Battle, both, L::Information, true},
    };
    for (const auto& c : cases) {
        // LogFilter takes only the category and level, so the enabled set has to be put in the
        // configuration before each call.
        LogManager::SetConfigForTesting({c.enabled});
        EXPECT_EQ(LogManager::LogFilter(c.category, c.level), c.passes)
            << platform::EnumName(c.enabled) << " / " << c.category.value_or("(null)") << " / "
            << platform::EnumName(c.level);
    }
}

TEST_F(LogManagerTest, LoggersWriteToTheConsoleBySeverity) {
    LogManager::SetConfigForTesting({LogCategory::Battle});
    ConsoleCapture capture;
    auto battle = LogManager::GetLogger(LogCategory::Battle);
    auto clip = LogManager::GetLogger(LogCategory::AnimationClip);
    // The text is expected back verbatim, braces included, so a message without arguments is not
    // treated as a format string.
    QLOG_INFO(*battle, "hit {0}");
    QLOG_INFO(*clip, "dropped");
    QLOG_WARNING("global warning");
    // The same logger lost its Information entry above, but an Error gets past the disabled
    // category.
    clip->Log(LogLevel::Error, "clip error");
    // Battle is enabled, yet this entry is absent from the expected list: Debug is dropped even
    // for an enabled category.
    battle->Log(LogLevel::Debug, "never");
    // Critical shares the console's Error level, and the integer arrives as the text "42".
    QLOG_CRITICAL(42);
    EXPECT_EQ(capture.Entries(),
              (std::vector<platform::ConsoleEntry>{{ConsoleLevel::Log, "hit {0}"},
                                                   {ConsoleLevel::Warning, "global warning"},
                                                   {ConsoleLevel::Error, "clip error"},
                                                   {ConsoleLevel::Error, "42"}}));
}

TEST_F(LogManagerTest, ConfigurationIsReadFromTheDataFile) {
    LogManager::SetConfigurationPath(std::string(CLAWRUN_SOURCE_DIR) + "/data/LogConfiguration.json");
    EXPECT_EQ(LogManager::Config().LogEnable, LogCategory::None);
    // A path with no file behind it is expected to give None rather than throw.
    LogManager::SetConfigurationPath("/nonexistent/LogConfiguration.json");
    EXPECT_EQ(LogManager::Config().LogEnable, LogCategory::None);
}

TEST(LogUtilityTest, Texts) {
    EXPECT_EQ(LogUtility::Dump(std::vector<int>{}), "()");
    EXPECT_EQ(LogUtility::Dump(std::vector<int>{1, 2, 3}), "(1, 2, 3)");
    // The null pointer becomes an empty text but keeps its separator, while the other element
    // prints the value it points to.
    EXPECT_EQ(LogUtility::Dump(std::vector<std::shared_ptr<int>>{nullptr, std::make_shared<int>(4)}),
              "(, 4)");
    EXPECT_EQ(LogUtility::Dump(std::vector<int>{1, 2}, [](const int& v) { return std::to_string(v * 10); }),
              "(10, 20)");
    // A two-parameter callback also receives the element's index: 7 + 0, then 7 + 1.
    EXPECT_EQ(
        LogUtility::Dump(std::vector<int>{7, 7}, [](const int& v, int i) { return std::to_string(v + i); }),
        "(7, 8)");
    EXPECT_EQ(LogUtility::DumpLines({"a", "b"}), "(a\n b)");
    EXPECT_EQ(LogUtility::Dump(Result<int>::Ok(1)), "Ok");
    EXPECT_EQ(LogUtility::Dump(Result<>::Err("bad")), "Err: bad");
    EXPECT_EQ(LogUtility::Dump(std::map<std::string, double>{{"a", 1.5}, {"b", 2}}), "((a, 1.5), (b, 2))");
    // The second argument is a minimum number of binary digits: 5 is 101, padded to eight places,
    // while 255 needs eight and is not cut down to four.
    EXPECT_EQ(LogUtility::Dump(5, 8), "00000101");
    EXPECT_EQ(LogUtility::Dump(255, 4), "11111111");
    EXPECT_EQ(LogUtility::Dump(0, 2), "00");
}

TEST(ProfilingUtilityTest, SamplesAndSpans) {
    int runs = 0;
    // Counts of 0 and -2 run nothing, so only the 3 adds to the total.
    for (int time : {0, -2, 3}) ProfilingUtility::CaptureSample("s", time, [&] { ++runs; });
    EXPECT_EQ(runs, 3);
    ConsoleCapture capture;
    ProfilingUtility::CaptureSampleWithTime("s", [&] { ++runs; });
    EXPECT_EQ(runs, 4);
    // An ASSERT, because the next check indexes the first entry.
    ASSERT_EQ(capture.Count(ConsoleLevel::Log), 1u);
    // With a start position of 0, rfind matches only at the beginning, so this is a prefix test
    // that leaves the seconds open.
    EXPECT_EQ(capture.Texts(ConsoleLevel::Log)[0].rfind("Time elapsed: 00:00:", 0), 0u);
    { auto sample = ProfilingUtility::StartSampleDefer("s"); }

    struct Case {
        int64_t ticks;
        const char* text;
    };
    // Ticks are 100 ns, so 12,500,000 is one second with 2,500,000 left as the fraction. The third
    // row adds one day (864,000,000,000) and one hour (36,000,000,000).
    const Case cases[] = {{12'500'000, "00:00:01.2500000"},
                          {0, "00:00:00"},
                          {864'000'000'000 + 36'000'000'000, "1.01:00:00"},
                          {-10'000'000, "-00:00:01"}};
    for (const auto& c : cases) EXPECT_EQ(ProfilingUtility::FormatTimeSpan(c.ticks), c.text);
}

}  // namespace
}  // namespace Quendar::Core

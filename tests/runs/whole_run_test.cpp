// Whole runs as the game plays them headless: every registered event, the real battle on the real
// claw machine, the run policies. (Every save point resumed: clawrun --run --resume-check.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/headless/run_harness.h"
#include "app/register_all_bindings.h"

namespace Game::App::Headless {
namespace {

namespace DL = Gameplay::StageEvents::Headless;

// Set by the sanitizer pass, where a whole run on the claw machine costs many times more: the
// real-machine runs are played once, and not compared with a second play.
bool LightBattles() {
    const char* light = std::getenv("CLAWRUN_LIGHT_BATTLES");
    return light && std::string_view(light) == "1";
}

std::string Lines(const RunReport& report) {
    std::string text = report.TraceText() + report.loop.error + "\n";
    for (const auto& error : report.loop.consoleErrors) text += "error: " + error + "\n";
    return text;
}

class WholeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
    }
};

// The recorded run: a commit that moves these says why.
TEST_F(WholeRunTest, Seed1Class1Chapter1EndsAsRecordedAndAgainAlike) {
    constexpr DL::DayLoopResult kResult = DL::DayLoopResult::Lose;
    constexpr int32_t kDays = 5;
    constexpr int32_t kBattles = 2;
    constexpr uint64_t kHash = 0xc58e982ca2d39c8full;
    RunOptions options;
    options.chapter = 1;
    const RunReport report = RunHarness::Play(options);
    std::printf("%s\n", report.ResultLine().c_str());
    if (std::getenv("WHOLE_RUN_PRINT")) std::printf("\n%s", Lines(report).c_str());
    EXPECT_EQ(report.loop.result, kResult) << Lines(report);
    EXPECT_EQ(report.days, kDays);
    EXPECT_EQ(report.battles, kBattles);
    EXPECT_EQ(report.loop.hash, kHash) << std::hex << report.loop.hash;
    EXPECT_EQ(report.battleLines.size(), static_cast<size_t>(report.battles));
    if (LightBattles()) return;

    const RunReport again = RunHarness::Play(options);
    EXPECT_EQ(again.loop.hash, report.loop.hash);
    EXPECT_EQ(again.lines, report.lines);
    options.seed = 2;
    const RunReport other = RunHarness::Play(options);
    EXPECT_NE(other.loop.hash, report.loop.hash);
}

// Each run policy answers every choice of a whole run to its end, the same way twice.
TEST_F(WholeRunTest, EveryRunPolicyPlaysAScriptedRunToItsEnd) {
    for (auto kind : {RunPolicyKind::First, RunPolicyKind::Random, RunPolicyKind::Greedy}) {
        RunOptions options;
        options.scriptedBattles = true;
        options.runPolicy = kind;
        options.seed = 3;
        const RunReport report = RunHarness::Play(options);
        EXPECT_TRUE(report.loop.result == DL::DayLoopResult::Win ||
                    report.loop.result == DL::DayLoopResult::Lose)
            << RunPolicyName(kind) << "\n"
            << Lines(report);
        const RunReport again = RunHarness::Play(options);
        EXPECT_EQ(again.loop.hash, report.loop.hash) << RunPolicyName(kind);
    }
}

// Every day the loop enters is reported, however short: the scripted tutorial, whose battle ends in
// the frame it starts, is day 0, and the days run on from it without a gap to the last one. A day
// that asked nothing says so.
TEST_F(WholeRunTest, AScriptedRunReportsEveryDayFromTheTutorialOn) {
    for (uint32_t seed : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        RunOptions options;
        options.scriptedBattles = true;
        options.seed = seed;
        const RunReport report = RunHarness::Play(options);
        ASSERT_FALSE(report.dayLines.empty()) << Lines(report);
        EXPECT_EQ(report.dayLines.front().rfind("day 0 Tutorial: answers none; hero ", 0), 0u)
            << report.dayLines.front();
        for (size_t i = 0; i < report.loop.days.size(); ++i)
            ASSERT_EQ(report.loop.days[i].stage, static_cast<int32_t>(i)) << Lines(report);
        EXPECT_EQ(report.loop.days.back().stage, report.lastStage);
        EXPECT_EQ(report.days, report.lastStage + 1);
    }
}

}  // namespace
}  // namespace Game::App::Headless

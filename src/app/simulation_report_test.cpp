// The simulator's report page on a planted report: which items it ranks, the interval it gives
// them, and a curve per class.
#include "app/simulation_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Game::App;

// The text of the page's group `id`.
std::string Group(const std::string& page, const std::string& id) {
    const size_t from = page.find("<g id=\"" + id + "\">");
    if (from == std::string::npos) return {};
    return page.substr(from, page.find("</g>", from) - from);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(SimulationReportTest, WilsonIntervalOfKnownCounts) {
    struct Case {
        int32_t wins, runs;
        double low, high;
    } const cases[] = {{0, 0, 0, 1},
                       {5, 10, 0.2366, 0.7634},
                       {10, 10, 0.7225, 1},
                       {0, 10, 0, 0.2775},
                       {30, 300, 0.0709, 0.1392}};
    for (const auto& c : cases) {
        const auto [low, high] = WilsonInterval(c.wins, c.runs);
        EXPECT_NEAR(low, c.low, 5e-4) << c.wins << "/" << c.runs;
        EXPECT_NEAR(high, c.high, 5e-4) << c.wins << "/" << c.runs;
    }
}

// Forty runs of two classes; item 9001 won every time it was held, but only three runs held it:
// it is listed, not ranked, and the most winning item is the one whose interval says so.
TEST(SimulationReportTest, AnItemHeldByFewerRunsThanTheMinimumIsNotRanked) {
    std::vector<SimulatedRun> runs;
    for (int32_t i = 0; i < 40; ++i) {
        SimulatedRun run;
        run.index = i;
        run.seed = static_cast<uint32_t>(100 + i);
        run.classId = 1 + i % 2;
        run.result = i % 4 == 0 ? "Win" : "Lose";
        run.days = run.result == "Win" ? 60 : 10 + i;
        run.lastStage = run.days;
        run.lastEvent = i % 3 == 0 ? "EliteBattle" : "BossBattle";
        run.hash = "0x0";
        if (i < 3) run.itemIds.push_back("9001");
        if (i < 12) run.itemIds.push_back("9002");
        run.itemIds.push_back("9003");
        runs.push_back(run);
    }
    runs[1].result = runs[2].result = "Win";  // 9001: three of three won
    const SimulationReport report = MakeSimulationReport({{"class", "all"}}, runs);
    ASSERT_EQ(report.items.at("9001").runs, 3);
    ASSERT_EQ(report.items.at("9001").wins, 3);
    ASSERT_LT(report.items.at("9001").runs, kMinimumRanked);
    const std::string page = ReportPage(report);

    const std::string items = Group(page, "items-by-win-rate");
    EXPECT_EQ(items.find("item 9001"), std::string::npos) << items;
    EXPECT_NE(items.find("item 9002"), std::string::npos) << items;
    EXPECT_NE(items.find("item 9003"), std::string::npos) << items;
    EXPECT_NE(items.find("2 items held by at least 10 runs are ranked; 1 held by fewer are not"),
              std::string::npos)
        << items;
    // 9002: 5 of 12 won (runs 0, 1, 2, 4 and 8).
    EXPECT_NE(items.find("42 % of 12 (19 %-68 %)"), std::string::npos) << items;

    EXPECT_EQ(Count(Group(page, "survival-curve"), "<polyline"), 2u);
    const std::string deaths = Group(page, "causes-of-death");
    EXPECT_NE(deaths.find("the 28 runs that did not win"), std::string::npos) << deaths;
    EXPECT_NE(deaths.find("BossBattle: "), std::string::npos) << deaths;
    EXPECT_NE(deaths.find("EliteBattle: "), std::string::npos) << deaths;
    EXPECT_NE(Group(page, "win-rate-by-class").find("of 20 won"), std::string::npos);
}

}  // namespace

// The resume check's verdict on one continuation, from day lines a test writes: what it may put
// down to a resume, and a planted fault it must call a failure.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/run_cli.h"

namespace Game::App {
namespace {

using Headless::RunReport;

// A report of the given days (stage, type, the line printed for it).
RunReport Report(const std::vector<std::pair<StageEventType, std::string>>& days, int32_t first = 3) {
    RunReport report;
    int32_t stage = first;
    for (const auto& [type, line] : days) {
        Gameplay::StageEvents::Headless::DayLine day;
        day.stage = stage++;
        day.type = type;
        report.loop.days.push_back(day);
        report.dayLines.push_back(line);
    }
    report.lastStage = stage - 1;
    return report;
}

TEST(ResumeCheckTest, OnlyAnotherFortuneDrawnIsTheWeightsDoing) {
    const RunReport run =
        Report({{StageEventType::NormalBattle, "day 3 NormalBattle: answers [0]; hero 250/250"},
                {StageEventType::SpikeTrap, "day 4 SpikeTrap: answers [0]; hero 225/250"},
                {StageEventType::Campfire, "day 5 Campfire: answers [0]; hero 250/250"}});
    struct Case {
        const char* name;
        RunReport again;
        int32_t weights;
        size_t failures;
    };
    const Case cases[] = {
        {"the same days",
         Report({{StageEventType::SpikeTrap, "day 4 SpikeTrap: answers [0]; hero 225/250"},
                 {StageEventType::Campfire, "day 5 Campfire: answers [0]; hero 250/250"}},
                4),
         0, 0},
        {"another fortune drawn after the resume",
         Report({{StageEventType::HiddenStash, "day 4 HiddenStash: answers [0]; hero 250/250"},
                 {StageEventType::Campfire, "day 5 Campfire: answers [0]; hero 250/250"}},
                4),
         1, 0},
        // Planted: the trap's damage taken twice after the resume.
        {"the same fortune applied twice",
         Report({{StageEventType::SpikeTrap, "day 4 SpikeTrap: answers [0]; hero 200/250"},
                 {StageEventType::Campfire, "day 5 Campfire: answers [0]; hero 250/250"}},
                4),
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResumeCheck check;
        CompareContinuation(run, c.again, 3, "Root/DaySelecting", true, "save point 1", check);
        EXPECT_EQ(check.weights, c.weights);
        ASSERT_EQ(check.failures.size(), c.failures);
        if (c.failures) {
            EXPECT_NE(check.failures[0].find("was \"day 4 SpikeTrap: answers [0]; hero 225/250\""),
                      std::string::npos)
                << check.failures[0];
        }
    }
}

}  // namespace
}  // namespace Game::App

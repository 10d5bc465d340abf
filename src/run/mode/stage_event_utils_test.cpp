/*
 * Checks the next-event preview against a small chapter table: the far and near layouts, a list
 * that is too short, an unknown chapter and the shared buffer. Each case compares both the three
 * names and the exact warnings written to the console.
 */
#include "run/mode/stage_event_utils.h"

#include <gtest/gtest.h>

#include "config/loader/loader.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/console.h"

namespace Game {
namespace {

using Data = Gameplay::StageEvents::Data;
using Names = std::array<std::string, 3>;

class NextEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto set = std::make_shared<Config::TableSet>();
        auto chapters = std::make_shared<Config::CampaignChapterConfig>();
        Config::CampaignChapterRecord chapter;
        chapter.id = 0;
        // Stage 3 has two events on purpose: the preview must show Merchant, the first. Stage 8
        // falls into the near window of goal 10.
        chapter.fixedStageEvents = {
            {3, StageEventType::Merchant}, {3, StageEventType::Blacksmith}, {8, StageEventType::Campfire}};
        ASSERT_FALSE(chapters->SetRecords({chapter}).IsErr());
        set->Campaigns.ChapterConfig = chapters;
        Config::Loader::Install(set);
    }
    void TearDown() override { Config::Loader::ResetForTesting(); }

    // Even indices are normal battles and odd ones elite, so a slot shows whether it read the
    // right index.
    static std::vector<std::shared_ptr<Data>> Selected(size_t count) {
        std::vector<std::shared_ptr<Data>> events;
        for (size_t i = 0; i < count; ++i)
            events.push_back(
                std::make_shared<Data>(i % 2 ? StageEventType::EliteBattle : StageEventType::NormalBattle));
        return events;
    }
};

TEST_F(NextEventsTest, FillsThePreviewSlots) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Data>> selected;
        int32_t stage;
        int32_t goal;
        int32_t chapter;
        Names expected;
        std::vector<std::string> warnings;
    };
    // Far, stage 2 looks at stages 3 and 4, and only 3 has a fixed event. Near, indices 7, 8 and 9
    // give elite, normal and elite, and Campfire replaces the middle one. With eight choices, 8
    // and 9 are out of range and both warn, yet slot 1 still gets Campfire from stage 8.
    const std::vector<Case> cases = {
        // Far from the goal: the last choice, then the first fixed event of each next stage.
        {"far",
         {std::make_shared<Data>(StageEventType::BeginRun), std::make_shared<Data>(StageEventType::Campfire)},
         2,
         10,
         0,
         {"Campfire", "Merchant", "None"},
         {}},
        {"far, nothing chosen yet", {}, 5, 10, 0, {"BeginRun", "None", "None"}, {}},
        // Near it: the choices of the last three stages, a fixed event replacing its stage's.
        {"near", Selected(10), 8, 10, 0, {"EliteBattle", "Campfire", "EliteBattle"}, {}},
        {"near, short list",
         Selected(8),
         8,
         10,
         0,
         {"EliteBattle", "Campfire", "None"},
         {"Index out of range: 8 -> [0, 7]", "Index out of range: 9 -> [0, 7]"}},
        {"no such chapter", Selected(3), 2, 10, 5, {"None", "None", "None"}, {"Record id 5 is null."}},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps one case's warnings out of the next comparison.
        platform::ConsoleCapture capture;
        const auto& names = StageEventUtils::GetNextEvents(c.selected, c.stage, c.goal, c.chapter);
        EXPECT_EQ(names, c.expected) << c.name;
        EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Warning), c.warnings) << c.name;
    }
}

TEST_F(NextEventsTest, EveryCallRefillsTheOneBuffer) {
    const auto& first = StageEventUtils::GetNextEvents({}, 5, 10, 0);
    const auto& second = StageEventUtils::GetNextEvents(Selected(10), 8, 10, 0);
    EXPECT_EQ(&first, &second);
    // The first call left None in this slot; reading Campfire through the first reference shows
    // that the second call overwrote it.
    EXPECT_EQ(first[1], "Campfire");
}

}  // namespace
}  // namespace Game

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
    // Days are numbered by position, not from their text: three entries with first 3 become stages
    // 3, 4 and 5. The number written in each line has to be kept in step by hand.
    int32_t stage = first;
    for (const auto& [type, line] : days) {
        Gameplay::StageEvents::Headless::DayLine day;
        day.stage = stage++;
        day.type = type;
        report.loop.days.push_back(day);
        report.dayLines.push_back(line);
    }
    // stage has already moved past the last day: after 3, 4 and 5 it is 6, so lastStage is 5.
    // battleStarts stays empty unless a test fills it.
    report.lastStage = stage - 1;
    return report;
}

// A resume may draw another kind of day, which is counted in weights. The same kind of day with a
// different line is a failure.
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
    // Day 4 decides each case: SpikeTrap at 225 again gives no count, HiddenStash in its place
    // gives one in weights, and SpikeTrap at 200 gives one failure. Day 3 has no counterpart, as
    // the continuations start at 4.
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
        // The true stands for scripted battles. A fresh check for each case keeps the counts from
        // adding up.
        CompareContinuation(run, c.again, 3, "Root/DaySelecting", true, "save point 1", check);
        EXPECT_EQ(check.weights, c.weights);
        // ASSERT and not EXPECT, because failures[0] is read next and would be out of range on an
        // empty list. It also ends the test, so later cases do not run.
        ASSERT_EQ(check.failures.size(), c.failures);
        if (c.failures) {
            EXPECT_NE(check.failures[0].find("was \"day 4 SpikeTrap: answers [0]; hero 225/250\""),
                      std::string::npos)
                << check.failures[0];
        }
    }
}

// A save at the reward step resumes at the reward: the day's answers may differ, its end and every
// day after it may not, on scripted battles as on the claw machine.
TEST(ResumeCheckTest, ADayResumedAtItsRewardEndsAsItDidAndSoDoesEveryDayAfter) {
    // The resumed run began a battle on day 3 from what the hero held then.
    const auto Refought = [](RunReport again) {
        // again is a copy, so the caller's report keeps its own battleStarts. This one entry is
        // what tells a battle fought again from a reward merely claimed.
        again.battleStarts = {
            {3, "hero 250/250, gold 40, items 9, perks 1; items [1001 rank 0]; perks [3007]"}};
        return again;
    };
    // Holdings carry over, so a fault on day 3 shows on later days too: items go 9, 9, 10 here,
    // and with the reward given twice 10, 10, 11.
    RunReport run = Report(
        {{StageEventType::NormalBattle,
          "day 3 NormalBattle: answers [0] claims [ChooseReward:1]; hero 200/250, gold 40, items 9, perks 1"},
         {StageEventType::Campfire, "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 9, perks 1"},
         {StageEventType::Merchant,
          "day 5 Merchant: answers [0]; hero 250/250, gold 10, items 10, perks 1"}});
    // The first run gets the same battle start as the refought cases, so their failures cannot
    // come from different holdings.
    run.battleStarts = Refought(run).battleStarts;
    struct Case {
        const char* name;
        RunReport again;
        // identical counts a continuation whose days all match, atReward one where only the
        // resumed day's answers differ. A failing case expects 0 in both.
        int32_t identical, atReward;
        const char* failure;  // what the failure quotes; nothing for none
        bool clawMachine = false;
    };
    // In "a later day differs", day 3 alone would count as atReward, yet the Merchant's gold of 40
    // instead of 10 cancels that. The last two cases have the same day lines as the first run and
    // differ only in battleStarts: filled, it is a failure; empty, it is identical.
    const Case cases[] = {
        {"the same days",
         Report({{StageEventType::NormalBattle,
                  "day 3 NormalBattle: answers [0] claims [ChooseReward:1]; hero 200/250, gold 40, items 9, "
                  "perks 1"},
                 {StageEventType::Campfire,
                  "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 9, perks 1"},
                 {StageEventType::Merchant,
                  "day 5 Merchant: answers [0]; hero 250/250, gold 10, items 10, perks 1"}}),
         1, 0, nullptr},
        {"the reward claimed without the day's answers",
         Report({{StageEventType::NormalBattle,
                  "day 3 NormalBattle: answers none claims [ChooseReward:1]; hero 200/250, gold 40, items 9, "
                  "perks 1"},
                 {StageEventType::Campfire,
                  "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 9, perks 1"},
                 {StageEventType::Merchant,
                  "day 5 Merchant: answers [0]; hero 250/250, gold 10, items 10, perks 1"}}),
         0, 1, nullptr},
        // Planted: the reward given twice.
        {"the day resumed at its reward ends otherwise",
         Report({{StageEventType::NormalBattle,
                  "day 3 NormalBattle: answers none claims [ChooseReward:1]; hero 200/250, gold 40, items "
                  "10, perks 1"},
                 {StageEventType::Campfire,
                  "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 10, perks 1"},
                 {StageEventType::Merchant,
                  "day 5 Merchant: answers [0]; hero 250/250, gold 10, items 11, perks 1"}}),
         0, 0, "the day resumed at its reward ended otherwise: was \"day 3 NormalBattle"},
        // Planted: a day after the reward goes otherwise.
        {"a later day differs",
         Report({{StageEventType::NormalBattle,
                  "day 3 NormalBattle: answers none claims [ChooseReward:1]; hero 200/250, gold 40, items 9, "
                  "perks 1"},
                 {StageEventType::Campfire,
                  "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 9, perks 1"},
                 {StageEventType::Merchant,
                  "day 5 Merchant: answers [0]; hero 250/250, gold 40, items 9, perks 1"}}),
         0, 0, "was \"day 5 Merchant: answers [0]; hero 250/250, gold 10, items 10, perks 1\""},
        // Planted on the claw machine: the won battle fought again from the reward's save, the day
        // ending at other health or at the same. A fight that went otherwise is no excuse here.
        {"the battle fought again on the claw machine, ending otherwise",
         Refought(Report({{StageEventType::NormalBattle,
                           "day 3 NormalBattle: answers [0] claims [ChooseReward:1]; hero 178/250, gold 40, "
                           "items 9, perks 1"},
                          {StageEventType::Campfire,
                           "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 9, perks 1"},
                          {StageEventType::Merchant,
                           "day 5 Merchant: answers [0]; hero 250/250, gold 10, items 10, perks 1"}})),
         0, 0,
         "fought its battle again: was \"day 3 NormalBattle: answers [0] claims [ChooseReward:1]; hero "
         "200/250",
         true},
        {"the battle fought again on the claw machine, ending alike",
         Refought(Report({{StageEventType::NormalBattle,
                           "day 3 NormalBattle: answers [0] claims [ChooseReward:1]; hero 200/250, gold 40, "
                           "items 9, perks 1"},
                          {StageEventType::Campfire,
                           "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 9, perks 1"},
                          {StageEventType::Merchant,
                           "day 5 Merchant: answers [0]; hero 250/250, gold 10, items 10, perks 1"}})),
         0, 0, "fought its battle again", true},
        {"the reward claimed on the claw machine",
         Report({{StageEventType::NormalBattle,
                  "day 3 NormalBattle: answers [0] claims [ChooseReward:1]; hero 200/250, gold 40, items 9, "
                  "perks 1"},
                 {StageEventType::Campfire,
                  "day 4 Campfire: answers [0]; hero 250/250, gold 40, items 9, perks 1"},
                 {StageEventType::Merchant,
                  "day 5 Merchant: answers [0]; hero 250/250, gold 10, items 10, perks 1"}}),
         1, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResumeCheck check;
        // The save was made at the reward, with the battle already won, so day 3 must end alike
        // whichever way battles are fought. The flag is true for scripted battles, hence the
        // negation.
        CompareContinuation(run, c.again, 3, "Root/RewardingStageEventState", !c.clawMachine, "save point 1",
                            check);
        EXPECT_EQ(check.identical, c.identical);
        EXPECT_EQ(check.atReward, c.atReward);
        // Exactly one failure is expected even where the fault carries on into days 4 and 5, as
        // with the reward given twice.
        ASSERT_EQ(check.failures.size(), c.failure ? 1u : 0u);
        if (c.failure) {
            EXPECT_NE(check.failures[0].find(c.failure), std::string::npos) << check.failures[0];
        }
    }
}

// On the claw machine a battle may end otherwise after a resume, but only one begun from the same
// holdings: the same counts of other items, or of other ranks, are a fault.
TEST(ResumeCheckTest, ABattleFoughtAgainMustBeginFromTheSameItemsAndPerks) {
    RunReport run = Report({{StageEventType::NormalBattle, "day 3 NormalBattle: answers [0]; hero 180/250"},
                            {StageEventType::Campfire, "day 4 Campfire: answers [0]; hero 250/250"}});
    // The counts before the first semicolon are equal in all cases; only ids and ranks after it
    // change, so comparing counts alone would miss the difference.
    const std::string held =
        "hero 250/250, gold 40, items 2, perks 1; items [1001 rank 0, 1204 rank 1]; perks [3007]";
    run.battleStarts = {{3, held}};
    struct Case {
        const char* name;
        std::string began;
        int32_t refought;
    };
    // After the first, each case changes one thing: item 1204 to 1205, its rank 1 to 2, or perk
    // 3007 to 3008.
    const Case cases[] = {
        {"the same holdings", held, 1},
        {"another item",
         "hero 250/250, gold 40, items 2, perks 1; items [1001 rank 0, 1205 rank 1]; perks [3007]", 0},
        {"another rank",
         "hero 250/250, gold 40, items 2, perks 1; items [1001 rank 0, 1204 rank 2]; perks [3007]", 0},
        {"another perk",
         "hero 250/250, gold 40, items 2, perks 1; items [1001 rank 0, 1204 rank 1]; perks [3008]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Day 3 ends at 120 here against 180 in the first run, so the day lines differ in every
        // case and the battle's start decides the verdict.
        RunReport again =
            Report({{StageEventType::NormalBattle, "day 3 NormalBattle: answers [0]; hero 120/250"},
                    {StageEventType::Campfire, "day 4 Campfire: answers [0]; hero 250/250"}});
        again.battleStarts = {{3, c.began}};
        ResumeCheck check;
        // Unlike a save at the reward, one at Root/DaySelecting comes before the battle, so with
        // scripted battles off a different ending is accepted if the start matches.
        CompareContinuation(run, again, 3, "Root/DaySelecting", false, "save point 1", check);
        EXPECT_EQ(check.refought, c.refought);
        ASSERT_EQ(check.failures.size(), c.refought ? 0u : 1u);
        if (!c.refought) {
            // The failure must quote the holdings the resumed battle began from, so that the
            // differing item, rank or perk can be read from the message.
            EXPECT_NE(check.failures[0].find("resumed from \"" + c.began + "\""), std::string::npos)
                << check.failures[0];
        }
    }
}

}  // namespace
}  // namespace Game::App

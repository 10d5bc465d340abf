/*
 * Pins down what GetRewardsForCampaignCompletion pays at the end of a run. The tests pass a
 * chapter, a class, a battle result and a seeded RandomStream, and mostly compare the returned
 * resources as text, where order counts as much as amounts. The state of the stream is checked in
 * several of them as well, so an added, dropped or reordered draw can fail a test even when the
 * list still looks right. Some tests install small tables first, which keeps the expected sums
 * short enough to do by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "config/tables/meta/chapter_reward_config.h"
#include "meta/progression/campaigns_api.h"
#include "meta/testing/progression_fixture.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "random/cyclic/cyclic_randomizer.h"

namespace Game::RetentionLayer::Campaigns {
namespace {

// One line per entry, type and id joined by a tilde and then the amount, as in "Currency~0 780".
// Entries are neither sorted nor merged, so two equal materials give two equal lines and a change
// of order shows up as a failure.
std::vector<std::string> Lines(const std::vector<Resource>& list) {
    std::vector<std::string> lines;
    for (const auto& r : list)
        lines.push_back(platform::EnumName(r.type) + "~" + r.id.ToString() + " " + std::to_string(r.amount));
    return lines;
}

BattleResult Result(BattleResultOutcome outcome, int32_t stage) {
    BattleResult result;
    result.outcome = outcome;
    result.stage = stage;
    return result;
}

class CompletionRewardsTest : public Testing::ProgressionFixture {};

TEST_F(CompletionRewardsTest, TheShippedFirstChapterPaysItsGoldenListForAWinAtStageThirty) {
    platform::RandomStream random(12345);
    const auto list =
        API::GetRewardsForCampaignCompletion(0, 1, Result(BattleResultOutcome::Win, 30), random);
    // Index 3 is the diamonds' place, after the gold, the account experience and the class
    // experience. The drops follow as separate entries of amount 1, which is why "Progression~0~5
    // 1" stands here twice.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{
                               "Currency~0 780", "Experience~0 250", "Experience~2~1 250", "Currency~1 9",
                               "Gacha~0~0~0 1", "Progression~0~5 1", "Progression~0~5 1", "Progression~0~3 1",
                               "Progression~0~3 1", "Progression~0~1 1"}));
    // The final state fixes the number of steps the call took, which the list alone would not
    // show.
    EXPECT_EQ(random.state, 492910303u);

    // Drawing no diamonds, the last material fills the diamonds' place.
    platform::RandomStream fromOne(1);
    const auto other =
        API::GetRewardsForCampaignCompletion(0, 1, Result(BattleResultOutcome::Win, 30), fromOne);
    // An assertion that stops the test, because the next check reads index 3.
    ASSERT_EQ(other.size(), 5u);
    EXPECT_EQ(Lines(other)[3], "Progression~0~0 1");
    EXPECT_EQ(fromOne.state, 435756210u);

    // The same seed must give the same list; nothing may be kept from the calls before.
    platform::RandomStream again(12345);
    EXPECT_EQ(Lines(API::GetRewardsForCampaignCompletion(0, 1, Result(BattleResultOutcome::Win, 30), again)),
              Lines(list));
}

// The multiplier itself is cut to a whole number: 1.5 counts as 1, so a win at stage 10 pays 10 x
// 10 = 100 gold and not 150. A loss at stage 7 pays 7 x 10 = 70. In each case just one entry below
// 1 is taken out, which is why a second zero entry stays in the list.
TEST_F(CompletionRewardsTest, ProgressScalesByTheMultiplierRoundedDownOnAWinOnly) {
    Testing::InstallProgressionTables({}, "id,winRewardMultiplier\n0,1.5\n",
                                      "id,guaranteeResources,diamondDropDropRate,chestKeyDropRate,"
                                      "equipEnhanceMaterialDropRate,classXp\n"
                                      "0,0~0~10~0,0~0~0,0~0~0,0~0~0,0~0\n");
    struct Case {
        BattleResultOutcome outcome;
        int32_t stage;
        std::vector<std::string> lines;
    };
    // Class experience 0 is the first entry below 1: the last entry (no diamonds) takes its
    // place and the diamonds stay.
    const Case cases[] = {
        {BattleResultOutcome::Win, 10, {"Currency~0 100", "Currency~1 0"}},
        {BattleResultOutcome::Lose, 7, {"Currency~0 70", "Currency~1 0"}},
        // Gold 0 goes first; the diamonds move into its place, class experience stays.
        {BattleResultOutcome::Lose, 0, {"Currency~1 0", "Experience~2~1 0"}},
    };
    for (const auto& c : cases) {
        platform::RandomStream random(7);
        EXPECT_EQ(Lines(API::GetRewardsForCampaignCompletion(0, 1, Result(c.outcome, c.stage), random)),
                  c.lines)
            << platform::EnumName(c.outcome) << " " << c.stage;
        // The rates are all zero here, yet the stream still moves. Expecting the same six steps
        // for every outcome and stage keeps later draws independent of how the run went.
        uint32_t sixSteps = 7;
        for (int i = 0; i < 6; ++i) sixSteps = platform::RandomStream::Step(sixSteps);
        EXPECT_EQ(random.state, sixSteps) << "three rates, two draws each";
    }
}

TEST_F(CompletionRewardsTest, KeysFollowTheirWeightsAndNegativeRatesDrawNothing) {
    // One weight element: every key is a limited rotating one; materials at a negative rate.
    Testing::InstallProgressionTables({}, "id,winRewardMultiplier\n0,2\n",
                                      "id,diamondDropDropRate,chestKeyDropRate,chestKeyWeights,"
                                      "equipEnhanceMaterialDropRate,classXp\n"
                                      "0,-1~0~0,0~0~3,1.9~0.7~4,-1~0~0,5~0\n");
    // The win at stage 2 with multiplier 2 gives a progress of 4. Class experience is then 5 x 4 =
    // 20 and the diamonds are -1 x 4 = -4, while the flat 3 of the key rate gives three keys
    // whatever the progress.
    platform::RandomStream random(99);
    const auto list = API::GetRewardsForCampaignCompletion(0, 2, Result(BattleResultOutcome::Win, 2), random);
    // Diamonds -4 are the first entry below 1: the last key moves there.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Experience~2~2 20", "Gacha~0~1~0 1", "Gacha~0~1~0 1",
                                                     "Gacha~0~1~0 1"}));
}

// In the last case the progress is 100 x 2 = 200, so gold is 200 x 10 = 2000 and class experience
// 200 x 4 + 10 = 810. In the first, 2000000000 x 2 no longer fits an int32_t, and the loss
// overflows without any multiplier once 10 gold a stage is applied. Both must end at the largest
// value instead of wrapping to a negative one.
TEST_F(CompletionRewardsTest, AmountsSaturateAtTheIntRangeAndDropsStopAtTheirBound) {
    // Gold up and down 10 a stage, class experience 4 a stage on 10, a material a twentieth.
    Testing::InstallProgressionTables({}, "id,winRewardMultiplier\n0,2\n",
                                      "id,guaranteeResources,diamondDropDropRate,chestKeyDropRate,"
                                      "equipEnhanceMaterialDropRate,classXp\n"
                                      "0,0~0~10~0;0~0~-10~0,0~0~0,0~0~0,0.05~0~0,4~10\n");
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    struct Case {
        BattleResultOutcome outcome;
        int32_t stage;
        std::vector<std::string> head;  // the first four entries
        // Three entries are not materials, so 10003 means the materials stopped at 10000, and 16
        // means 13 were dropped.
        size_t size;
        // One warning when the materials are cut off at the bound, none for an ordinary amount.
        size_t warnings;
    };
    // The negative gold is the first entry below 1: the last material takes its place.
    const Case cases[] = {
        {BattleResultOutcome::Win,
         2000000000,
         {"Currency~0 2147483647", "Progression", "Experience~2~1 2147483647", "Currency~1 0"},
         10003,
         1},
        {BattleResultOutcome::Lose,
         most,
         {"Currency~0 2147483647", "Progression", "Experience~2~1 2147483647", "Currency~1 0"},
         10003,
         1},
        {BattleResultOutcome::Win,
         100,
         {"Currency~0 2000", "Progression", "Experience~2~1 810", "Currency~1 0"},
         16,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // Has to exist before the call, since the warnings are counted from what it records.
        platform::ConsoleCapture capture;
        platform::RandomStream random(7);
        const auto lines =
            Lines(API::GetRewardsForCampaignCompletion(0, 1, Result(c.outcome, c.stage), random));
        ASSERT_EQ(lines.size(), c.size);
        // rfind with position 0 matches only at the start of the line. The bare "Progression"
        // therefore accepts whichever material was drawn.
        for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(lines[i].rfind(c.head[i], 0), 0u) << lines[i];
        EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Warning).size(), c.warnings);
    }
    // Flat amounts beyond the range, or not a number, are held too.
    EXPECT_EQ(Config::Scalable::Amount(Config::ScalableObject<int32_t>{most, 1e12f, 0}, 3), most);
    // Three times -2147483647 is far below the range, so the result is the lowest int32_t, one
    // less than -most.
    EXPECT_EQ(Config::Scalable::Amount(Config::ScalableObject<int32_t>{-most, -1e12f, 0}, 3),
              std::numeric_limits<int32_t>::min());
    // A flat part that is not a number adds nothing: 2 x 3 = 6 remains.
    EXPECT_EQ(Config::Scalable::Amount(Config::ScalableObject<int32_t>{2, std::nanf(""), 0}, 3), 6);
    // A draw whose base is beyond the range spreads below the range's end, never past it.
    platform::RandomStream random(7);
    // A wrapped sum would come out negative, so a lower limit of 0 is enough to detect it. Twenty
    // draws from one stream try different spreads.
    for (int i = 0; i < 20; ++i)
        EXPECT_GE(Quendar::RandomGenerators::Cyclic::CyclicRandomizer::GetAmount(
                      most, random, Quendar::RandomGenerators::Cyclic::Rate(1e9f, 0)),
                  0);
}

TEST_F(CompletionRewardsTest, AMissingRowIsAnInvalidArgumentAndDrawsNothing) {
    platform::RandomStream random(5);
    try {
        (void)API::GetRewardsForCampaignCompletion(99, 1, Result(BattleResultOutcome::Win, 3), random);
        // Reached only if the call returns normally; it also leaves the test, so the state check
        // below is not run.
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
        // The message has to name both the table and the missing id.
        EXPECT_NE(e.Message().find("Campaigns/Chapter"), std::string::npos);
        EXPECT_NE(e.Message().find("99"), std::string::npos);
    }
    // The row is looked up before the first draw, so a failed call leaves the stream where it was.
    EXPECT_EQ(random.state, 5u);
}

}  // namespace
}  // namespace Game::RetentionLayer::Campaigns

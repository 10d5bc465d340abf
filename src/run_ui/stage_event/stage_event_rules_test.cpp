// The stage-event screen's numbers, worked by hand: button places, the outcome grid, narrator
// heights and the fortune banner's hold.
#include "run_ui/stage_event/stage_event_rules.h"

#include <gtest/gtest.h>

namespace Game::RunUI {
namespace {

using R = StageEventRules;

TEST(StageEventRulesTest, ChoiceButtonsAreCentredOnZeroAndStep350) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{1, {0}}, Case{2, {-175, 175}}, Case{3, {-350, 0, 350}}}) {
        for (int i = 0; i < c.count; ++i)
            EXPECT_FLOAT_EQ(R::ChoiceButtonX(c.count, i), c.xs[i]) << c.count << " " << i;
    }
}

TEST(StageEventRulesTest, TheOutcomeGridSharesTheGainsRowOnlyWhenTheLossesFit) {
    // Four gains and one loss at width 900, the loss title 120 wide: it shares the row; the icon
    // itself wraps to the next row.
    auto g = R::LayOutOutcomes(900, 4, 1, 120);
    EXPECT_EQ(g.cellPerRow, 6);
    ASSERT_EQ(g.gains.size(), 4u);
    EXPECT_EQ(g.gains[3], (platform::Vector2{536, -125}));
    ASSERT_TRUE(g.divider && g.lossTitle);
    EXPECT_EQ(*g.divider, (platform::Vector2{743, -105}));
    EXPECT_EQ(*g.lossTitle, (platform::Vector2{784, -125}));
    EXPECT_EQ(g.losses.at(0), (platform::Vector2{65, -282}));
    EXPECT_FLOAT_EQ(g.height, 352);

    // A loss title too wide for the rest of the row: the losses start 207 below.
    auto wide = R::LayOutOutcomes(900, 4, 1, 200);
    EXPECT_FALSE(wide.divider);
    EXPECT_EQ(*wide.lossTitle, (platform::Vector2{0, -332}));
    EXPECT_EQ(wide.losses.at(0), (platform::Vector2{65, -332}));

    // Gains only, losses only, nothing.
    auto gains = R::LayOutOutcomes(900, 2, 0, 120);
    EXPECT_FALSE(gains.divider || gains.lossTitle);
    EXPECT_FLOAT_EQ(gains.height, 195);
    auto losses = R::LayOutOutcomes(900, 0, 2, 120);
    EXPECT_FALSE(losses.divider);
    EXPECT_EQ(*losses.lossTitle, (platform::Vector2{0, -125}));
    EXPECT_EQ(losses.losses.at(1), (platform::Vector2{222, -125}));
    EXPECT_FLOAT_EQ(R::LayOutOutcomes(900, 0, 0, 120).height, 0);

    // Gains filling the row exactly (width 693 + 157 = 850 leaves no step for a fifth): the
    // losses cannot share it (5 + 1 is not below 6 at this width) and go 207 lower.
    auto full = R::LayOutOutcomes(850, 5, 1, 60);
    EXPECT_EQ(full.gains[4], (platform::Vector2{65, -282}));
    EXPECT_EQ(*full.lossTitle, (platform::Vector2{0, -489}));
}

TEST(StageEventRulesTest, NarratorHeightsAndColourTags) {
    EXPECT_FLOAT_EQ(R::NarratorCellHeight(true, 0, 0, 0), 190);      // an empty key at the minimum
    EXPECT_FLOAT_EQ(R::NarratorCellHeight(false, 120, 74, 0), 284);  // 90 + text + stats
    EXPECT_FLOAT_EQ(R::NarratorCellHeight(true, 0, 74, 195), 344);   // 75 + stats + icons
    EXPECT_EQ(R::NarratorColourTag(FortuneType::Bad, false), "<#2A2A30>");
    EXPECT_EQ(R::NarratorColourTag(FortuneType::Lucky, true), "<#8E4C11>");
    EXPECT_EQ(R::NarratorColourTag(FortuneType::Normal, false), "<#493827>");
    EXPECT_EQ(R::NarratorColourTag(FortuneType::None, true), "");
    EXPECT_EQ(R::TitleHistory(3), "Day 3");
}

TEST(StageEventRulesTest, FortuneHolds) {
    EXPECT_FLOAT_EQ(R::FortuneSeconds(true, FortuneType::Lucky), 1.65f);
    EXPECT_FLOAT_EQ(R::FortuneSeconds(true, FortuneType::Bad), 1.3f);
    EXPECT_FLOAT_EQ(R::FortuneSeconds(true, FortuneType::Normal), 0.15f);
    EXPECT_FLOAT_EQ(R::FortuneSeconds(false, FortuneType::Lucky), 0);
}

}  // namespace
}  // namespace Game::RunUI

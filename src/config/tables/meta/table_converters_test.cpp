// The cell forms that only the meta tables use: scalable values, milestones, chest pools and
// pity presets, and a day's quest list.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "config/tables/meta/chapter_reward_config.h"
#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/tables/meta/quest_stack_config.h"
#include "platform/exception.h"

namespace {

using namespace Game;
using namespace Game::Config;
using Quendar::RandomGenerators::Cyclic::Rate;

TEST(ScalableCellsTest, ReadTheirParts) {
    // The first part is the type and the last two close the entry, so the id takes whatever lies
    // between: "4~0~0~1~2~0.5" has id (0, 0, 1) and amount 2.
    auto resources = ScalableResourceListCsvConverter::Parse("0~0~10~5;4~0~0~1~2~0.5");
    // A fatal check, because the indexing below needs both elements to exist.
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].value.type, ResourceType::Currency);
    EXPECT_EQ(resources[0].value.amount, 10);
    EXPECT_FLOAT_EQ(resources[0].a, 5);
    EXPECT_EQ(resources[1].value.id, (Id{0, 0, 1}));  // a composite id keeps its elements
    EXPECT_EQ(resources[1].value.amount, 2);
    EXPECT_TRUE(ScalableResourceListCsvConverter::Parse("").empty());

    auto rate = ScalableRateCsvConverter::Parse("0.5~1~3");
    EXPECT_EQ(rate.value, Rate(0.5f, 1));
    EXPECT_FLOAT_EQ(rate.a, 3);
    EXPECT_FLOAT_EQ(rate.b, 0);
    // With two parts the 4 is not taken as the delta, which falls back to 0.
    EXPECT_EQ(ScalableRateCsvConverter::Parse("0.2~4").value, Rate(0.2f, 0));  // delta optional

    auto xp = ScalableIntCsvConverter::Parse("20~2.5");
    EXPECT_EQ(xp.value, 20);
    EXPECT_FLOAT_EQ(xp.a, 2.5f);
    // The value comes from the first part and the other number from the last, so a lone 7 serves
    // as both.
    auto single = ScalableIntCsvConverter::Parse("7");
    EXPECT_EQ(single.value, 7);
    EXPECT_FLOAT_EQ(single.a, 7);
    EXPECT_EQ(ScalableIntCsvConverter::Parse("3~99~1").a, 1);  // parts between are ignored
}

TEST(ScalableCellsTest, EmptyRateOrIntegerFailsAndWrittenCellsReadBack) {
    // The unary plus turns the two lambdas into plain function pointers, giving the braced list a
    // single element type.
    for (auto parse :
         {+[] { ScalableRateCsvConverter::Parse(""); }, +[] { ScalableIntCsvConverter::Parse(""); }}) {
        try {
            parse();
            ADD_FAILURE() << "an empty cell read";
        } catch (const platform::Exception& e) {
            // Both converters report the same text, so an empty integer cell is also described as
            // a ScalableRate.
            EXPECT_EQ(e.Message(), "ScalableRate value is null or empty.");
        }
    }
    auto rate = ScalableRateCsvConverter::Parse("0.5~1~3");
    // The round trip compares parsed values, not text, so the written form may differ from the
    // authored one as long as it reads back equal.
    EXPECT_EQ(ScalableRateCsvConverter::Parse(*ScalableRateCsvConverter::WriteCell(rate)), rate);
    auto list = ScalableResourceListCsvConverter::Parse("0~0~10~5;4~0~0~1~2~0.5");
    EXPECT_EQ(ScalableResourceListCsvConverter::Parse(*ScalableResourceListCsvConverter::WriteCell(list)),
              list);
    auto xp = ScalableIntCsvConverter::Parse("20~2.5");
    EXPECT_EQ(ScalableIntCsvConverter::Parse(*ScalableIntCsvConverter::WriteCell(xp)), xp);
}

TEST(ScalableRulesTest, RoundHalvesToEvenAndScaleByTheProgress) {
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2; 2.6 shows that other values round
    // to the nearest integer.
    const std::pair<float, int32_t> rounds[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},
                                                {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
    for (const auto& [x, expected] : rounds) EXPECT_EQ(RoundToInt(x), expected) << x;

    // The cell's amount is multiplied by the progress and its last number is added once: 10 * 3 +
    // 5 = 35.
    const auto gold = Scalable::Amount(ScalableResourceListCsvConverter::Parse("0~0~10~5")[0], 3);
    EXPECT_EQ(gold.type, ResourceType::Currency);
    EXPECT_EQ(gold.id, Id(0));
    EXPECT_EQ(gold.amount, 35);
    const auto xp = ScalableIntCsvConverter::Parse("20~2.5");
    // Progress 0 leaves only the flat 2.5, which rounds to the even 2; progress 4 gives 20 * 4 +
    // 2.5 = 82.5, which rounds to 82.
    EXPECT_EQ(Scalable::Amount(xp, 0), 2);
    EXPECT_EQ(Scalable::Amount(xp, 4), 82);
    // 3 * 1 - 9 = -6, so a negative result comes through unchanged.
    EXPECT_EQ(Scalable::Amount(ScalableIntCsvConverter::Parse("3~-9"), 1), -6);  // never clamped

    // The randomizer draws first (two steps), then the flat part is added.
    const auto rate = ScalableRateCsvConverter::Parse("0.5~1~3");
    // Two streams with the same seed: one feeds the reference draw, the other the call under test,
    // so both see the same random numbers.
    platform::RandomStream random(42), same(42);
    const int32_t drawn = Quendar::RandomGenerators::Cyclic::CyclicRandomizer::GetAmount(6, same, rate.value);
    EXPECT_EQ(Scalable::Amount(rate, 6, random), drawn + 3);
    // Equal streams afterwards show that the scaled amount used up exactly the draws of the
    // randomizer and none for the flat part.
    EXPECT_EQ(random, same);
}

TEST(ScalableRulesTest, EqualValuesHashAlikeAndParseTakesTwoDigitRuns) {
    // NaN differs from itself under plain float comparison, while -0.0 equals 0.0 despite
    // different bits. Equality must accept the first, and the hash must not tell the zeros apart.
    ScalableObject<Rate> x{Rate(0.5f, 1), std::nanf(""), -0.0f}, y{Rate(0.5f, 1), std::nanf(""), 0.0f};
    EXPECT_EQ(x, y);
    EXPECT_EQ(std::hash<ScalableObject<Rate>>{}(x), std::hash<ScalableObject<Rate>>{}(y));
    ScalableObject<Rate> z = y;
    z.a = 1;
    // Unequal values may in general share a hash; this pair shows that the changed number does
    // take part in it.
    EXPECT_NE(std::hash<ScalableObject<Rate>>{}(y), std::hash<ScalableObject<Rate>>{}(z));

    // A run holds digits only, so the point ends it: "x12y3.5" has the runs 12, 3 and 5, of which
    // the first two count, and "1.5" reads as 1 and 5.
    EXPECT_EQ(Scalable::Parse("x12y3.5"), (std::pair<float, float>{12, 3}));
    EXPECT_EQ(Scalable::Parse("1.5"), (std::pair<float, float>{1, 5}));
    // Fewer than two runs is an error; "-7" has just one.
    for (const char* bad : {"", "abc", "-7"}) {
        try {
            (void)Scalable::Parse(bad);
            ADD_FAILURE() << bad;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
            EXPECT_NE(e.Message().find(std::string("\"") + bad + "\""), std::string::npos) << e.Message();
        }
    }
}

TEST(MilestoneCellTest, ReadsPresetsAndRejectsAPresetWithoutRewards) {
    // A semicolon inside the apostrophes separates rewards, while one after a closing apostrophe
    // starts the next preset. The second preset therefore holds two rewards.
    auto presets = MilestonePresetListCsvConverter::Parse("5~'0~1~10';10~'0~1~20;1~0~5'");
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].startFromStage, 5);
    ASSERT_EQ(presets[0].rewards.size(), 1u);
    EXPECT_EQ(presets[0].rewards[0].amount, 10);
    EXPECT_EQ(presets[1].startFromStage, 10);
    ASSERT_EQ(presets[1].rewards.size(), 2u);
    EXPECT_EQ(presets[1].rewards[1].type, ResourceType::Stamina);
    EXPECT_EQ(presets[1].rewards[1].amount, 5);
    EXPECT_TRUE(MilestonePresetListCsvConverter::Parse("").empty());
    // The same rewards in another order are the same preset.
    EXPECT_EQ(presets[1], (MilestonePreset{10, {presets[1].rewards[1], presets[1].rewards[0]}}));
    // One bad entry fails the whole cell, even though the preset before it is well formed.
    try {
        MilestonePresetListCsvConverter::Parse("5~'0~1~10';10");
        ADD_FAILURE() << "a preset without rewards read";
    } catch (const platform::Exception& e) {
        // The message is pinned word for word and ends with the offending entry, here the bare
        // "10".
        EXPECT_EQ(e.Message(), "Invalid PityPreset format: 10");
    }
}

TEST(ChestCellsTest, PoolAndPityPresets) {
    // Read from both ends: type 100 in front, weight 2.5 and amount 1 at the back, and the id
    // (101, 1) in between.
    auto pool = Gacha::PoolJsonConverter::Parse("100~101~1~1~2.5;0~0~500~0");
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0].data.type, ResourceType::Equipment);
    EXPECT_EQ(pool[0].data.id, (Id{101, 1}));
    EXPECT_EQ(pool[0].data.amount, 1);
    EXPECT_FLOAT_EQ(pool[0].weight, 2.5f);
    EXPECT_FLOAT_EQ(pool[1].weight, 0);  // zero weights are kept
    EXPECT_TRUE(Gacha::PoolJsonConverter::Parse("").empty());

    auto presets = Gacha::PityPresetResourceJsonConverter::Parse("10~'0~0~5~1;0~1~2~3';50~'100~101~3~1~1'");
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].pityTimes, 10);
    ASSERT_EQ(presets[0].weights.size(), 2u);
    EXPECT_FLOAT_EQ(presets[0].weights[1].weight, 3);
    EXPECT_EQ(presets[1].pityTimes, 50);
    EXPECT_EQ(presets[1].weights[0].data.id, (Id{101, 3}));
    // The closing apostrophe of the last preset is optional.
    EXPECT_EQ(Gacha::PityPresetResourceJsonConverter::Parse("50~'100~101~3~1~1"),
              (decltype(presets){presets[1]}));
    EXPECT_TRUE(Gacha::PityPresetResourceJsonConverter::Parse("").empty());
    // No apostrophe opens the weights here, so the pity count cannot be told apart from them and
    // the cell is rejected.
    EXPECT_THROW(Gacha::PityPresetResourceJsonConverter::Parse("10~0~0~5~1"), platform::Exception);
}

TEST(QuestListCellTest, ReadsEntriesAndRejectsMalformedOnes) {
    auto quests = ListQuestsCsvConverter::Parse("2~10~'0~1~15';5~20~'0~1~15;0~0~100'");
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0], (QuestStackQuest{2, 10, {Resource(ResourceType::Currency, Id(1), 15)}}));
    EXPECT_EQ(quests[1].id, 5);
    EXPECT_EQ(quests[1].xp, 20);
    ASSERT_EQ(quests[1].rewards.size(), 2u);
    EXPECT_EQ(quests[1].rewards[1].amount, 100);
    EXPECT_TRUE(ListQuestsCsvConverter::Parse("").empty());
    // The first cell has no xp before its rewards, so its head is the single part "2"; the second
    // has no rewards part at all.
    for (const char* bad : {"2~'0~1~15'", "2~10"}) {
        try {
            ListQuestsCsvConverter::Parse(bad);
            ADD_FAILURE() << bad;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Message(), "Invalid quest list format") << bad;
        }
    }
}

TEST(QuestListCellTest, ABadCellIsLoggedAndKeepsTheDefault) {
    QuestStackConfig table;
    table.serializerType = SerializerType::Csv;
    // The first record's quest cell lacks rewards and the second's is well formed, so one import
    // shows both outcomes.
    auto result = table.TryImport("id,quests,previousIndex\n1,2~10,0\n2,3~5~'0~1~1',1\n");
    // A cell that cannot be read is listed in the result instead of failing the import.
    ASSERT_FALSE(result.IsErr());
    ASSERT_EQ(result.Value.CellErrors.size(), 1u);
    EXPECT_EQ(result.Value.CellErrors[0].Field, "quests");
    // The header counts as row 1, so the first record is reported as row 2.
    EXPECT_EQ(result.Value.CellErrors[0].Row, 2);
    // The record itself stays in the table under its id, with the list empty as it was
    // initialised.
    EXPECT_TRUE(table[1]->quests.empty());
    EXPECT_EQ(table[2]->quests.size(), 1u);
}

}  // namespace

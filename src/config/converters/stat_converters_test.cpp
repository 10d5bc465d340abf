/*
 * Exercises the stat converters and the enemy scale factor on literal cells, pinning the parsed
 * value, the written text and the way bad input fails. FailureOf runs a lambda and hands back what
 * it threw, so a case can compare the kind, the exact message or just the fact of failing. The
 * stat id and scale factor tests also go through the JSON layer, where settings and a read context
 * come into play.
 */
#include "config/converters/stat_converters.h"

#include <gtest/gtest.h>

#include "config/cells/testing/cell_test_support.h"
#include "config/converters/enemy_stat_scale_factor_csv_converter.h"
#include "platform/console.h"
#include "platform/json/json.h"

namespace Game::Configurations::Converter {
namespace {

using platform::ExceptionKind;
using Testing::FailureOf;
using Stats = std::map<StatType, float>;

TEST(CharacterStatCsvConverter, FourStatsInOrder) {
    EXPECT_EQ(CharacterStatCsvConverter::Parse("100;10;5;0"), (Stats{{StatType::MaxHealth, 100},
                                                                     {StatType::Attack, 10},
                                                                     {StatType::Defense, 5},
                                                                     {StatType::HealAmplify, 0}}));
    // The comma groups digits, so "1,000" is 1000; the other three fields show that a fraction, a
    // sign and an exponent are accepted.
    EXPECT_EQ(CharacterStatCsvConverter::Parse("1,000;0.5;-1;1e2").at(StatType::MaxHealth), 1000);
    // An empty cell gives an empty map and does not reach the count check that rejects two fields
    // below.
    EXPECT_EQ(CharacterStatCsvConverter::Parse(""), Stats{});
    EXPECT_EQ(FailureOf([] { CharacterStatCsvConverter::Parse("100;10"); }).message,
              "Expected 4 stats, but got 2");
    EXPECT_EQ(FailureOf([] { CharacterStatCsvConverter::Parse("100;10;5;x"); }).kind, ExceptionKind::Format);
}

TEST(ItemEquipmentStatJsonConverter, PairsWithReplacementLogged) {
    platform::ConsoleCapture console;
    // "Defense" has one field and is skipped; "MaxHealth~2~9" takes its second field, 2, and
    // ignores the 9.
    EXPECT_EQ(ItemEquipmentStatJsonConverter::Parse("Attack~5;Defense;MaxHealth~2~9"),
              (Stats{{StatType::Attack, 5}, {StatType::MaxHealth, 2}}));
    EXPECT_EQ(console.Count(platform::ConsoleLevel::Error), 0u);
    // 13 is the number of Attack, so both elements hit one key: the later 7.5 wins and the log
    // names the old value, then the new.
    EXPECT_EQ(ItemEquipmentStatJsonConverter::Parse("Attack~5;13~7.5"), (Stats{{StatType::Attack, 7.5f}}));
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"Replace value 5 with value 7.5"});
    EXPECT_EQ(FailureOf([] { ItemEquipmentStatJsonConverter::Parse("Strength~1"); }).kind,
              ExceptionKind::Argument);
    // The map is written in key order, not in the order of the initializer, so Defense comes out
    // before Attack.
    EXPECT_EQ(
        ItemEquipmentStatJsonConverter::WriteCell(Stats{{StatType::Attack, 5}, {StatType::Defense, 0.25f}}),
        "Defense~0.25;Attack~5");
}

TEST(StatModelCsvConverter, DropsEmptyAndUnpairedElements) {
    auto list = StatModelCsvConverter::Parse("Attack~5; Defense~2;;junk");
    EXPECT_EQ(list, (std::vector<StatModel>{{StatType::Attack, 5}, {StatType::Defense, 2}}));
    EXPECT_TRUE(StatModelCsvConverter::Parse("").empty());
    // Trimming works on the ends of a whole element, so the space before "~" stays in the name and
    // the lookup fails.
    EXPECT_EQ(FailureOf([] { StatModelCsvConverter::Parse("Attack ~5"); }).message,
              "Requested value 'Attack ' was not found in StatType.");
    EXPECT_EQ(FailureOf([] { StatModelCsvConverter::Parse("Attack~x"); }).kind, ExceptionKind::Format);
    // A vector keeps the order of the cell, unlike the map form above.
    EXPECT_EQ(StatModelCsvConverter::WriteCell(list), "Attack~5;Defense~2");
}

TEST(StatIdJsonConverter, StatWithAddType) {
    struct Case {
        std::string text;
        StatId expected;
    } cases[] = {
        {"Attack", {StatType::Attack, StatAddType::Add}},
        {"Attack-Subtract", {StatType::Attack, StatAddType::Subtract}},
        {"13", {StatType::Attack, StatAddType::Add}},
        {"MaxHealth-Add-x", {StatType::MaxHealth, StatAddType::Add}},
    };
    // "13" resolves by number, and a third part such as the "x" in "MaxHealth-Add-x" is ignored.
    for (const auto& c : cases) EXPECT_EQ(StatIdJsonConverter::Parse(c.text), c.expected) << c.text;
    // Names are case-sensitive.
    EXPECT_EQ(FailureOf([] { StatIdJsonConverter::Parse("attack"); }).kind, ExceptionKind::Argument);
    EXPECT_EQ(StatId(StatType::Attack, StatAddType::Subtract).ToString(), "Attack-Subtract");
    // Add is the default type and is left out of the text, while Subtract is spelled out.
    EXPECT_EQ(StatId(StatType::Defense).ToString(), "Defense");

    // Every StatId reads and writes its cell; an absent value fails.
    auto settings = platform::json::JsonSettings::Defaults();
    EXPECT_EQ(platform::json::ToJson(StatId(StatType::Block, StatAddType::Subtract), settings),
              R"("Block-Subtract")");
    StatId read;
    ASSERT_TRUE(platform::json::FromJson(R"("Evasion-Subtract")", read, settings));
    EXPECT_EQ(read, StatId(StatType::Evasion, StatAddType::Subtract));
    platform::json::ReadContext ctx(settings);
    EXPECT_TRUE(FailureOf([&] { platform::json::ReadValue(platform::json::Json(), read, ctx); }).failed);
}

TEST(EnemyStatScaleFactorCsvConverter, ChapterStatsAndFactors) {
    // The scale cell starts with Attack and then MaxHealth, whereas the character stat cell starts
    // with MaxHealth.
    auto factor = EnemyStatScaleFactorCsvConverter::Parse("2;3~4~5~6;1~2~3");
    EXPECT_EQ(factor.chapter, 2);
    EXPECT_EQ(factor.scaleStats, (Stats{{StatType::Attack, 3},
                                        {StatType::MaxHealth, 4},
                                        {StatType::Defense, 5},
                                        {StatType::HealAmplify, 6}}));
    EXPECT_EQ(factor.battleDifficulties, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(EnemyStatScaleFactorCsvConverter::WriteCell(factor), "2;3~4~5~6;1~2~3");
    EXPECT_EQ(EnemyStatScaleFactorCsvConverter::Parse(""), EnemyStatScaleFactor::Default());
    EXPECT_EQ(FailureOf([] { EnemyStatScaleFactorCsvConverter::Parse("2;3~4~5~6"); }).message,
              "Invalid number of fields in EnemyStatScaleFactor: 2");
    EXPECT_EQ(FailureOf([] { EnemyStatScaleFactorCsvConverter::Parse("2;3~4~5;1"); }).message,
              "Expected 4 stats, but got 3");
    // Plain numbers: no group separators.
    EXPECT_EQ(FailureOf([] { EnemyStatScaleFactorCsvConverter::Parse("1,5;3~4~5~6;1"); }).kind,
              ExceptionKind::Format);

    auto settings = platform::json::JsonSettings::Persisted();
    platform::json::ReadContext ctx(settings);
    EnemyStatScaleFactor fromNumber = factor;
    // The target starts as a parsed, non-default factor, so equality with the default proves that
    // a number token overwrites it.
    EnemyStatScaleFactorCsvConverter::Read(platform::json::Json(5), fromNumber, ctx);
    EXPECT_EQ(fromNumber, EnemyStatScaleFactor::Default());
}

TEST(EnemyStatScaleFactor, GetScaleGrowsByStageAndDifficulty) {
    auto factor = EnemyStatScaleFactorCsvConverter::Parse("2;1.5~1~1~1;1~2~3");
    // Attack's 1.5 is squared for stage 2, giving 2 * 2.25 * 3 = 13.5; Defense has factor 1, so
    // only 2 * 3 = 6 remains.
    auto scale = factor.GetScale(2, BattleDifficulty::Boss);
    EXPECT_FLOAT_EQ(scale.at(StatType::Attack), 2 * 2.25f * 3);
    EXPECT_FLOAT_EQ(scale.at(StatType::Defense), 6);
}

}  // namespace
}  // namespace Game::Configurations::Converter

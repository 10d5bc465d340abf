/*
 * Pins down the cell grammar of single converters: accepted texts, the exception kind or message
 * for rejected ones, and, where a converter writes, the exact text it gives. The converters differ
 * in how they treat empty parts, missing fields and extra fields, and these tests fix those
 * differences. FailureOf runs a lambda and hands back the exception it raised, so that its kind
 * and message can be compared.
 */
#include <gtest/gtest.h>

#include "config/cells/testing/cell_test_support.h"
#include "config/converters/actor_state_csv_converter.h"
#include "config/converters/list_equipment_material_state_csv_converter.h"
#include "config/converters/parser_helper.h"
#include "config/converters/time_span_csv_converter.h"
#include "config/converters/vector2_csv_converter.h"
#include "config/converters/weight_converters.h"
#include "config/types/stage_event_type.h"
#include "platform/json/json.h"

namespace Game::Configurations::Converter {
namespace {

using platform::ExceptionKind;
using Testing::FailureOf;

TEST(ActorStateCsvConverter, IdSideEmotion) {
    using S = ActorState::Side;
    using E = ActorState::Emotion;
    struct Case {
        std::string text;
        ActorState expected;
    } cases[] = {
        {"3", {3, S::Left, E::Normal}},           {"3~Right", {3, S::Right, E::Normal}},
        {"3~Right~Sad", {3, S::Right, E::Sad}},   {" 3 ~ Right ~1", {3, S::Right, E::Happy}},
        {"3~Right~Sad~1", ActorState::Invalid()}, {"", ActorState::Invalid()},
    };
    for (const auto& c : cases) EXPECT_EQ(ActorStateCsvConverter::Parse(c.text), c.expected) << c.text;
    // Side names are case-sensitive, and a bad name and a bad number raise different kinds.
    EXPECT_EQ(FailureOf([] { ActorStateCsvConverter::Parse("3~right"); }).kind, ExceptionKind::Argument);
    EXPECT_EQ(FailureOf([] { ActorStateCsvConverter::Parse("x~Right"); }).kind, ExceptionKind::Format);
    EXPECT_EQ(ActorStateCsvConverter::ToString({3, S::Right, E::Happy}), "3~Right~Happy");

    // Every ActorState, in a list as well, is its cell.
    auto settings = platform::json::JsonSettings::Persisted();
    // No converter is named here: a plain vector of ActorState finds the text form through the
    // element type's cell traits.
    std::vector<ActorState> states{{3, S::Right, E::Happy}, ActorState::Left(7, E::Angry)};
    std::string json = platform::json::ToJson(states, settings);
    EXPECT_EQ(json, R"(["3~Right~Happy","7~Left~Angry"])");
    std::vector<ActorState> back;
    ASSERT_TRUE(platform::json::FromJson(json, back, settings));
    EXPECT_EQ(back, states);
}

TEST(TimeSpanCsvConverter, HoursMinutesSeconds) {
    using namespace std::chrono;
    EXPECT_EQ(TimeSpanCsvConverter::Parse("48~0~0"), hours(48));
    // The fields are signed and simply added up: 3600 - 1800 + 5 = 1805 seconds.
    EXPECT_EQ(TimeSpanCsvConverter::Parse("1~-30~5"), seconds(3600 - 1800 + 5));
    EXPECT_EQ(TimeSpanCsvConverter::Parse(""), seconds(0));
    EXPECT_EQ(FailureOf([] { TimeSpanCsvConverter::Parse("1~30"); }).message,
              "Expected 3 fields (hours~minutes~seconds) in a time span, but got 2");
    EXPECT_EQ(FailureOf([] { TimeSpanCsvConverter::Parse("1~x~0"); }).kind, ExceptionKind::Format);
    // Total hours, so a day or more keeps its days.
    struct Case {
        seconds span;
        std::string cell;
    } cases[] = {{hours(1) + minutes(30), "1~30~0"},
                 {hours(48), "48~0~0"},
                 {hours(25) + seconds(7), "25~0~7"},
                 {-(hours(1) + minutes(30)), "-1~-30~0"}};
    // Checks both directions. A negative span carries the sign in each non-zero field: minus 90
    // minutes is "-1~-30~0", which sums to -3600 - 1800 seconds.
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpanCsvConverter::WriteCell(c.span), c.cell);
        EXPECT_EQ(TimeSpanCsvConverter::Parse(c.cell), c.span) << c.cell;
    }
}

TEST(RateCsvConverter, ValueAndOptionalDelta) {
    // An unreadable delta counts as 0 and a third field is ignored, as "5~x" and "5~1~9" show; an
    // unreadable value fails the cell, as checked below.
    struct Case {
        std::string text;
        Rate expected;
    } cases[] = {
        {"5", {5, 0}}, {"5~x", {5, 0}}, {"0.5~0.25", {0.5f, 0.25f}}, {"", {0, 0}}, {"5~1~9", {5, 1}}};
    for (const auto& c : cases) EXPECT_EQ(RateCsvConverter::Parse(c.text), c.expected) << c.text;
    EXPECT_EQ(FailureOf([] { RateCsvConverter::Parse("x~1"); }).message, "Invalid Rate format: x~1");
    EXPECT_EQ(RateCsvConverter::ToString({5, 1}), "5~1");
    EXPECT_EQ(RateCsvConverter::ToString({0.1f, -2}), "0.1~-2");
}

TEST(ListWeightRateCsvConverter, RatesWithWeights) {
    using W = WeightElement<Rate>;
    // The empty part is skipped, and a part without a third field gets weight 1.
    EXPECT_EQ(ListWeightRateCsvConverter::Parse("1~0.5;;2~0~3"),
              (std::vector<W>{{{1, 0.5f}, 1}, {{2, 0}, 3}}));
    // Unlike a lone rate, a rate in this list must give its delta, so a single field is an index
    // error.
    EXPECT_EQ(FailureOf([] { ListWeightRateCsvConverter::Parse("1"); }).kind, ExceptionKind::IndexOutOfRange);
    EXPECT_EQ(FailureOf([] { ListWeightRateCsvConverter::Parse("1~x"); }).kind, ExceptionKind::Format);
    // The default weight is written out, so "1~0.5" comes back as "1~0.5~1".
    EXPECT_EQ(ListWeightRateCsvConverter::WriteCell({{{1, 0.5f}, 1}, {{2, 0}, 3}}), "1~0.5~1;2~0~3");
}

TEST(PoolJsonConverter, IdsWithWeights) {
    using W = WeightElement<int32_t>;
    EXPECT_EQ(PoolJsonConverter::Parse("5;7~3"), (std::vector<W>{{5, 1}, {7, 3}}));
    EXPECT_EQ(PoolJsonConverter::Parse("5;;7").size(), 2u);
    EXPECT_EQ(FailureOf([] { PoolJsonConverter::Parse("5~x"); }).kind, ExceptionKind::Format);
    // nullopt means that the converter declines to write, which CellConverter::Write answers with
    // the member's default JSON form unless kCellOnly is set.
    EXPECT_EQ(PoolJsonConverter::WriteCell({{5, 1}}), std::nullopt);
}

TEST(RarityWeightIReadOnlyListCsvConverter, RarityNumbersWithWeights) {
    using W = WeightElement<Rarity>;
    EXPECT_EQ(RarityWeightIReadOnlyListCsvConverter::Parse("0~50;3~0.5"),
              (std::vector<W>{{Rarity::Common, 50}, {Rarity::Epic, 0.5f}}));
    // Here an empty part fails, where the pool and the rate list skip it.
    EXPECT_EQ(FailureOf([] { RarityWeightIReadOnlyListCsvConverter::Parse("0~50;;1~2"); }).kind,
              ExceptionKind::Format);
    EXPECT_EQ(FailureOf([] { RarityWeightIReadOnlyListCsvConverter::Parse("2"); }).kind,
              ExceptionKind::IndexOutOfRange);
}

TEST(ListEquipmentMaterialStateCsvConverter, AmountTagAndRarityByNameOrAlias) {
    using namespace RetentionLayer;
    const EquipmentMaterial expected(2, EquipmentMaterialTag::SameType, EquipmentRarity::Epic1);
    EXPECT_EQ(ListEquipmentMaterialStateCsvConverter::Parse("2~SameType~Epic_1"), std::vector{expected});
    // The tag ignores case, and the rarity is found by its alias or by its member name; the
    // "epic_1" case below shows that the rarity itself is case-sensitive.
    EXPECT_EQ(ListEquipmentMaterialStateCsvConverter::Parse("2~sametype~Epic1"), std::vector{expected});
    EXPECT_EQ(ListEquipmentMaterialStateCsvConverter::Parse("1~SameType,Exact~Mythic_4;3~0~Common").size(),
              2u);
    EXPECT_EQ(FailureOf([] { ListEquipmentMaterialStateCsvConverter::Parse("2~SameType"); }).kind,
              ExceptionKind::IndexOutOfRange);
    EXPECT_EQ(FailureOf([] { ListEquipmentMaterialStateCsvConverter::Parse(""); }).kind,
              ExceptionKind::Format);
    EXPECT_EQ(FailureOf([] { ListEquipmentMaterialStateCsvConverter::Parse("2~Any~epic_1"); }).message,
              "Cannot parse 'epic_1' to EquipmentRarity");
    EXPECT_EQ(ListEquipmentMaterialStateCsvConverter::WriteCell({expected}), "2~SameType~Epic_1");

    auto settings = platform::json::JsonSettings::Persisted();
    platform::json::ReadContext ctx(settings);
    // The list starts filled so that clearing it shows. The base ReadToken would hand null to
    // ReadCell as the empty cell, which fails for this converter as checked above, so null has to
    // be handled apart from it.
    std::vector<EquipmentMaterial> fromNull{expected};
    ListEquipmentMaterialStateCsvConverter::Read(platform::json::Json(), fromNull, ctx);
    EXPECT_TRUE(fromNull.empty());
}

TEST(Vector2CsvConverter, TwoIntegers) {
    EXPECT_EQ(Vector2CsvConverter::Parse("3~-4"), platform::Vector2(3, -4));
    // A wrong number of fields gives the zero vector without an error; with exactly two fields the
    // numbers are parsed, and then a fraction fails.
    EXPECT_EQ(Vector2CsvConverter::Parse("3"), platform::Vector2(0, 0));
    EXPECT_EQ(Vector2CsvConverter::Parse("1~2~3"), platform::Vector2(0, 0));
    EXPECT_EQ(FailureOf([] { Vector2CsvConverter::Parse("1.5~2"); }).kind, ExceptionKind::Format);
    EXPECT_EQ(Vector2CsvConverter::WriteCell({3, -4}), "3~-4");
}

TEST(ParserHelper, SafeParses) {
    EXPECT_EQ(ParserHelper::SafeParse<int32_t>(" 42").Unwrap(), 42);
    EXPECT_EQ(ParserHelper::SafeParse<float>("0.5").Unwrap(), 0.5f);
    EXPECT_EQ(ParserHelper::SafeParse<std::vector<int>>("1").Message, "Invalid Type");
    EXPECT_EQ(ParserHelper::SafeParseEnum<FortuneType>("Lucky").Unwrap(), FortuneType::Lucky);
    EXPECT_EQ(ParserHelper::SafeParseEnum<FortuneType>("lucky").Message, "");
    EXPECT_EQ(ParserHelper::SafeParseEnum<FortuneType>(2).Unwrap(), FortuneType::Normal);
    EXPECT_EQ(ParserHelper::SafeParseEnum<FortuneType>(99).Message, "Invalid Enum Value");
    // 258 is 256 + 2; cut to eight bits it would be 2, which is the valid Normal, so the range
    // check has to come before any narrowing.
    EXPECT_EQ(ParserHelper::SafeParseEnum<FortuneType>(258).Message,
              "Invalid Enum Value");  // not cut to a byte
    // Negative numbers are not refused as such: -1 is a defined constant of Rarity.
    EXPECT_EQ(ParserHelper::SafeParseEnum<Rarity>(-1).Unwrap(), Rarity::None);
}

}  // namespace
}  // namespace Game::Configurations::Converter

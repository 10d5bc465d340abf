/*
 * Checks that cell values survive the trip from authored text through a JSON record and back.
 * FromCells fills a Sample by calling the converters directly, RECORD_FIELDS ties the same
 * converters to the record's members, and the tests write that record, look at its text and read
 * it again. The last test takes the failing way: first a converter called alone, then a bad member
 * inside a record. A field added to Sample needs an entry in the field list, a cell in FromCells
 * and a term in operator==, or the round trip does not cover it.
 */
#include "config/converters/cell_converter.h"

#include <gtest/gtest.h>

#include "config/converters/dictionary_csv_converter.h"
#include "config/converters/enemy_stat_scale_factor_csv_converter.h"
#include "config/converters/flag_list_converters.h"
#include "config/converters/item_id_with_amount_csv_converter.h"
#include "config/converters/list_converters.h"
#include "config/converters/list_equipment_material_state_csv_converter.h"
#include "config/converters/resource_csv_converter.h"
#include "config/converters/stat_converters.h"
#include "config/converters/time_span_csv_converter.h"
#include "config/converters/weight_converters.h"
#include "config/types/actor_state.h"
#include "platform/console.h"
#include "platform/json/json.h"

namespace Game::Configurations::Converter {
namespace {

// The value types with a cell of their own; plain values have none.
static_assert(Game::Config::HasCellTraits<Id> && Game::Config::HasCellTraits<StatId> &&
              Game::Config::HasCellTraits<ActorState> && Game::Config::HasCellTraits<StatModel>);
static_assert(!Game::Config::HasCellTraits<int32_t> && !Game::Config::HasCellTraits<Resource>);

// One field of every shape, each through its converter.
struct Sample {
    Categories categories = Categories::None;
    ClassType classTypes = ClassType::None;
    ItemEntityTag tags = ItemEntityTag::None;
    std::map<int32_t, int32_t> buffs;
    std::map<StatType, float> stats;
    std::map<StatType, float> equipmentStats;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<std::string> texts;
    std::vector<Id> initialItems;
    std::vector<RetentionLayer::EquipmentMaterial> materials;
    std::vector<WeightElement<Rate>> chestKeyWeights;
    std::vector<WeightElement<int32_t>> pool;
    std::vector<WeightElement<Rarity>> weights;
    Rate rate;
    Resource cost;
    std::vector<Resource> rewards;
    std::vector<StatModel> enhancement;
    EnemyStatScaleFactor scaling = EnemyStatScaleFactor::Default();
    TimeSpan duration{};
    Id id;
    StatId statId;
    ActorState actor;

    bool operator==(const Sample& o) const {
        // Resource amounts are compared besides ==, so an amount lost on the way fails the test
        // whatever Resource's own == takes into account.
        auto sameResources = [](const std::vector<Resource>& a, const std::vector<Resource>& b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!(a[i] == b[i]) || a[i].amount != b[i].amount) return false;
            return true;
        };
        return categories == o.categories && classTypes == o.classTypes && tags == o.tags &&
               buffs == o.buffs && stats == o.stats && equipmentStats == o.equipmentStats && ints == o.ints &&
               floats == o.floats && texts == o.texts && initialItems == o.initialItems &&
               materials == o.materials && chestKeyWeights == o.chestKeyWeights && pool == o.pool &&
               weights == o.weights && rate == o.rate && cost == o.cost && cost.amount == o.cost.amount &&
               sameResources(rewards, o.rewards) && enhancement == o.enhancement && scaling == o.scaling &&
               duration == o.duration && id == o.id && statId == o.statId && actor == o.actor;
    }
};
// id, statId and actor name no converter: their types have cell traits, which the static_assert
// above checks, and the record uses those.
RECORD_FIELDS(Sample, FIELD_WITH(categories, CategoryListToFlagCsvConverter),
              FIELD_WITH(classTypes, ClassTypeCsvConverter), FIELD_WITH(tags, ItemTagListToFlagCsvConverter),
              FIELD_WITH(buffs, BuffCsvConverter), FIELD_WITH(stats, CharacterStatCsvConverter),
              FIELD_WITH(equipmentStats, ItemEquipmentStatJsonConverter),
              FIELD_WITH(ints, IntegerListCsvConverter), FIELD_WITH(floats, FloatListCsvConverter),
              FIELD_WITH(texts, StringListCsvConverter),
              FIELD_WITH(initialItems, ItemIdWithAmountCsvConverter),
              FIELD_WITH(materials, ListEquipmentMaterialStateCsvConverter),
              FIELD_WITH(chestKeyWeights, ListWeightRateCsvConverter), FIELD_WITH(pool, PoolJsonConverter),
              FIELD_WITH(weights, RarityWeightIReadOnlyListCsvConverter), FIELD_WITH(rate, RateCsvConverter),
              FIELD_WITH(cost, ResourceCsvConverter), FIELD_WITH(rewards, ResourceListCsvConverter),
              FIELD_WITH(enhancement, StatModelCsvConverter),
              FIELD_WITH(scaling, EnemyStatScaleFactorCsvConverter),
              FIELD_WITH(duration, TimeSpanCsvConverter), FIELD(id), FIELD(statId), FIELD(actor))

Sample FromCells() {
    // One context serves the whole fill. A cell that fails raises out of here, so no test goes on
    // with a half-filled Sample.
    Sample s;
    platform::json::JsonSettings settings = platform::json::JsonSettings::Table(false);
    platform::json::ReadContext ctx(settings);
    CategoryListToFlagCsvConverter::ReadCell("Starter;Talent", s.categories, ctx);
    ClassTypeCsvConverter::ReadCell("Warrior;Rogue", s.classTypes, ctx);
    ItemTagListToFlagCsvConverter::ReadCell("Sword;Aura", s.tags, ctx);
    // 201 has no count and takes BuffCsvConverter's default, so the map is {201: 1, 202: 3}.
    BuffCsvConverter::ReadCell("201;202~3", s.buffs, ctx);
    CharacterStatCsvConverter::ReadCell("100;10;5;0", s.stats, ctx);
    ItemEquipmentStatJsonConverter::ReadCell("Attack~2.5", s.equipmentStats, ctx);
    IntegerListCsvConverter::ReadCell("1;2;3", s.ints, ctx);
    FloatListCsvConverter::ReadCell("4;5", s.floats, ctx);
    // The C++ literal holds b, a backslash and the letter n, not a line break; the empty middle
    // element is kept as an element of its own.
    StringListCsvConverter::ReadCell("a;;b\\n", s.texts, ctx);
    ItemIdWithAmountCsvConverter::ReadCell("1001~2;1002~1", s.initialItems, ctx);
    ListEquipmentMaterialStateCsvConverter::ReadCell("2~SameType~Epic_1", s.materials, ctx);
    ListWeightRateCsvConverter::ReadCell("1~0.5~2", s.chestKeyWeights, ctx);
    PoolJsonConverter::ReadCell("5;7~3", s.pool, ctx);
    RarityWeightIReadOnlyListCsvConverter::ReadCell("0~50;2~5", s.weights, ctx);
    RateCsvConverter::ReadCell("0.5~0.1", s.rate, ctx);
    ResourceCsvConverter::ReadCell("1000~2~5", s.cost, ctx);
    ResourceListCsvConverter::ReadCell("0~1~100;6~0~2", s.rewards, ctx);
    StatModelCsvConverter::ReadCell("Attack~5;Defense~2", s.enhancement, ctx);
    EnemyStatScaleFactorCsvConverter::ReadCell("2;3~4~5~6;1~2~3", s.scaling, ctx);
    // Thirty hours is more than a day, so a form that split off days would show up as a different
    // text.
    TimeSpanCsvConverter::ReadCell("30~0~0", s.duration, ctx);
    Game::Config::CellTraits<Id>::ReadCell("1001~2", s.id, ctx);
    Game::Config::CellTraits<StatId>::ReadCell("Attack-Subtract", s.statId, ctx);
    Game::Config::CellTraits<ActorState>::ReadCell("3~Right~Happy", s.actor, ctx);
    return s;
}

// Runs both layouts, since reading must not depend on the white space that indenting adds.
TEST(CellConverter, EveryFieldSurvivesJson) {
    const Sample sample = FromCells();
    for (bool indented : {false, true}) {
        auto settings = platform::json::JsonSettings::Table(indented);
        std::string json = platform::json::ToJson(sample, settings);
        Sample back;
        platform::json::ReadReport report;
        platform::ConsoleCapture console;
        ASSERT_TRUE(platform::json::FromJson(json, back, settings, &report));
        // A true result is not enough: FromJson also returns true when a member failed and kept
        // its default, as the last test shows, so the error count must be zero too.
        EXPECT_EQ(report.memberErrors, 0) << json;
        EXPECT_TRUE(back == sample) << json;
    }
}

TEST(CellConverter, CellsAreJsonTexts) {
    auto settings = platform::json::JsonSettings::Table(false);
    std::string json = platform::json::ToJson(FromCells(), settings);
    // The raw strings are pieces of the JSON text. The converter of categories has no WriteCell of
    // its own, so the member falls back to its default form, a number: 16385 is Starter or-ed with
    // Talent. The texts member is a JSON array, and its "b\\n" is one escaped backslash followed
    // by n; a line break would have been written with a single backslash.
    for (std::string cell : {R"("rate":"0.5~0.1")", R"("cost":"1000~2~5")", R"("duration":"30~0~0")",
                             R"("initialItems":"1001~2;1002~1")", R"("scaling":"2;3~4~5~6;1~2~3")",
                             R"("texts":["a","","b\\n"])", R"("categories":16385)"})
        EXPECT_NE(json.find(cell), std::string::npos) << cell << " in " << json;
}

TEST(CellConverter, BadCellFailsWithItsTextAndPath) {
    auto settings = platform::json::JsonSettings::Table(false);
    platform::json::ReadContext ctx(settings);
    // ReadCell is called without a record around it, so the member name is put on the path by
    // hand; the failure message takes its "Path 'stats'" ending from there.
    ctx.path.push_back({"stats"});
    // The map starts with one entry so that the size check below can tell an untouched map from a
    // cleared one.
    std::map<StatType, float> stats{{StatType::Attack, 1}};
    try {
        CharacterStatCsvConverter::ReadCell("1;2", stats, ctx);
        FAIL() << "no failure";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "Expected 4 stats, but got 2 Path 'stats'.");
    }
    EXPECT_EQ(stats.size(), 1u);  // untouched

    // Through the record: the error is reported, the field keeps its default, the rest reads.
    Sample s;
    platform::json::ReadReport report;
    platform::ConsoleCapture console;
    // The bad member stands first, so finding ints filled proves that the reader went on after the
    // failure.
    ASSERT_TRUE(platform::json::FromJson(R"({"rate":"x~1","ints":"4;5"})", s, settings, &report));
    EXPECT_EQ(report.memberErrors, 1);
    EXPECT_EQ(s.rate, Rate(0, 0));
    EXPECT_EQ(s.ints, (std::vector<int32_t>{4, 5}));
    // The failure reaches the console once, matching the single member error. Its text is
    // searched, not compared whole, because the reader adds the path to the converter's words.
    ASSERT_EQ(console.Count(platform::ConsoleLevel::Error), 1u);
    EXPECT_NE(console.Texts(platform::ConsoleLevel::Error)[0].find("Invalid Rate format: x~1"),
              std::string::npos);
}

}  // namespace
}  // namespace Game::Configurations::Converter

// The combat tables' own cell grammars, the computed record members and the table keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tables/battle/battle_config.h"
#include "config/tables/battle/character_animation_config.h"
#include "config/tables/battle/enemy_config.h"
#include "config/tables/battle/enemy_intent_config.h"
#include "config/tables/battle/enemy_pool_config.h"
#include "config/tables/battle/enemy_wave_config.h"
#include "config/tables/battle/item_config.h"
#include "config/tables/battle/keyword_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/battle/stat_config.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/json/json.h"

namespace combatconverters {

using namespace Game;
using namespace Game::Config;
using Quendar::RandomGenerators::WeightElement;
using IntentLoop = EnemyRecord::IntentLoop;
using WavePools = std::vector<int32_t>;
using EnemyPools = std::vector<WeightElement<Id>>;
using BattlePools = std::vector<WeightElement<std::vector<int32_t>>>;

// Enters through Converter::Read, so it covers the choice by token kind (string, null, array or
// number) that precedes the cell grammar. Exceptions pass to the caller, which the EXPECT_THROW
// below relies on.
template <class Converter, class M>
M ReadJson(const char* json) {
    M value{};
    platform::json::ReadContext ctx(DataTableConfigOrigin::jsonSerializerSettings());
    Converter::Read(platform::json::ParseText(json, true), value, ctx);
    return value;
}

// Only platform::Exception counts as a rejected cell. Another exception type escapes and fails the
// test, and a cell that reads gives false.
template <class Converter, class M>
bool Fails(std::string_view cell) {
    M value{};
    platform::json::ReadContext ctx(DataTableConfigOrigin::jsonSerializerSettings());
    try {
        Converter::ReadCell(cell, value, ctx);
    } catch (const platform::Exception&) {
        return true;
    }
    return false;
}

TEST(CombatConverters, IntentLoopCells) {
    using C = EnemyRecord::MonsterCharacterIndicesJsonConverter;
    struct Case {
        const char* cell;
        IntentLoop loop;
    };
    // ';' separates steps and '~' the intents within one, with empty pieces kept: "101~;;x"
    // becomes {"101", ""}, {""} and {"x"}. The wholly empty cell is the exception, giving no steps
    // rather than one step with an empty intent.
    for (const auto& c : std::vector<Case>{{"101~102;103", {{"101", "102"}, {"103"}}},
                                           {"", {}},
                                           {"101", {{"101"}}},
                                           {"101~;;x", {{"101", ""}, {""}, {"x"}}}})
        EXPECT_EQ(C::Parse(c.cell), c.loop) << c.cell;

    EXPECT_EQ((ReadJson<C, IntentLoop>("\"101~102;103\"")), (IntentLoop{{"101", "102"}, {"103"}}));
    EXPECT_EQ((ReadJson<C, IntentLoop>("null")), IntentLoop{});
    EXPECT_EQ((ReadJson<C, IntentLoop>("[[\"1\"],[\"2\",\"3\"]]")), (IntentLoop{{"1"}, {"2", "3"}}));
    // A bare number is refused here, while the wave and enemy pools below take it as a single
    // entry.
    EXPECT_THROW((ReadJson<C, IntentLoop>("5")), platform::Exception);

    // The written form is an array of steps.
    EnemyRecord enemy;
    enemy.id = Id(1);
    // The empty second step shows that a step without intents is still written, as [], and so
    // keeps its place in the loop.
    enemy.intentLoop = {{"1"}, {}};
    auto json = platform::json::ToJson(enemy, DataTableConfigOrigin::jsonSerializerSettings());
    EXPECT_NE(json.find("\"intentLoop\":[[\"1\"],[]]"), std::string::npos) << json;
}

TEST(CombatConverters, WavePoolCells) {
    using C = EnemyWaveConfig::PoolJsonConverter;
    struct Case {
        const char* cell;
        WavePools pools;
    };
    // A piece that is empty or not a number becomes -1, so later places do not shift: "3;;5" is 3,
    // -1, 5, and "31;;" still has three places. By the same rule the empty cell holds one place.
    for (const auto& c : std::vector<Case>{{"3;;5", {3, -1, 5}},
                                           {"7;", {7, -1}},
                                           {"", {-1}},
                                           {"12;x;14", {12, -1, 14}},
                                           {"31;;", {31, -1, -1}}})
        EXPECT_EQ(C::Parse(c.cell), c.pools) << c.cell;
    // JSON null gives no places at all, unlike the empty cell with its single -1.
    EXPECT_EQ((ReadJson<C, WavePools>("null")), WavePools{});
    EXPECT_EQ((ReadJson<C, WavePools>("5")), WavePools{5});
    EXPECT_EQ((ReadJson<C, WavePools>("\"1;2\"")), (WavePools{1, 2}));
}

TEST(CombatConverters, EnemyPoolCells) {
    using C = EnemyPoolConfig::PoolsJsonConverter;
    struct Case {
        const char* cell;
        EnemyPools pools;
    };
    // Empty pieces are dropped here, and a missing weight counts as 1: "101~2;102" gives 101 with
    // weight 2 and 102 with weight 1.
    for (const auto& c : std::vector<Case>{{"101~2;102", {{Id(101), 2}, {Id(102), 1}}},
                                           {";;101", {{Id(101), 1}}},
                                           {"", {}},
                                           {"101~0.5", {{Id(101), 0.5f}}}})
        EXPECT_EQ(C::Parse(c.cell), c.pools) << c.cell;
    // A bad id or weight, or a missing id, fails the cell, where a wave pool would turn the bad
    // piece into -1.
    for (const char* bad : {"x~2", "101~y", "~2"}) EXPECT_TRUE((Fails<C, EnemyPools>(bad))) << bad;
    EXPECT_EQ((ReadJson<C, EnemyPools>("101")), (EnemyPools{{Id(101), 1}}));
    EXPECT_EQ((ReadJson<C, EnemyPools>("null")), EnemyPools{});
}

TEST(CombatConverters, BattlePoolCells) {
    using C = BattleConfig::PoolsJsonConverter;
    struct Case {
        const char* cell;
        BattlePools pools;
    };
    // The weight belongs to the whole sequence, not to its last wave: "1;2;3~10,4~5" gives waves
    // 1, 2, 3 with weight 10 and wave 4 with weight 5.
    for (const auto& c :
         std::vector<Case>{{"1;2;3~10,4~5", {{{1, 2, 3}, 10}, {{4}, 5}}}, {",9~1,", {{{9}, 1}}}, {"", {}}})
        EXPECT_EQ(C::Parse(c.cell), c.pools) << c.cell;
    // "4~5,6" fails although its first sequence is complete: the weight has no default here, and
    // one bad sequence rejects the cell.
    for (const char* bad : {"1;2", "1;x~3", "1~w", "4~5,6"}) EXPECT_TRUE((Fails<C, BattlePools>(bad))) << bad;
}

// A bad cell is logged as a cell error and its field keeps its default; the row still loads.
TEST(CombatConverters, ABattleWithoutWeightKeepsEmptyPools) {
    BattleConfig battles;
    battles.serializerType = SerializerType::Csv;
    battles.SetAssetPath("Configuration/Battle");
    // Must exist before the import, which is when the bad cell is logged.
    platform::ConsoleCapture console;
    auto result = battles.TryImport("id,pools\n7,1;2\n8,1~2\n");
    ASSERT_FALSE(result.IsErr());
    ASSERT_EQ(result.Value.CellErrors.size(), 1u);
    // The header counts as row 1, so the record with id 7 is on row 2.
    EXPECT_EQ(result.Value.CellErrors[0].Row, 2);
    EXPECT_EQ(result.Value.CellErrors[0].Field, "pools");
    ASSERT_NE(battles[7], nullptr);
    EXPECT_TRUE(battles[7]->pools.empty());
    EXPECT_EQ(battles[8]->pools, (BattlePools{{{1}, 2}}));
}

// A JSON export of each pool table reads back as the same records.
template <class Table>
void ExpectJsonRoundTrip(const char* csv) {
    // A failing ASSERT returns from this helper only, so the caller still goes on to its next
    // table.
    Table table;
    table.serializerType = SerializerType::Csv;
    ASSERT_FALSE(table.TryImport(csv).IsErr());
    // The type applies to whichever call comes next, so one table can read CSV and then write
    // JSON.
    table.serializerType = SerializerType::Json;
    auto json = table.TryExport();
    ASSERT_FALSE(json.IsErr());
    // Its serializerType is left alone, so this relies on a new table importing JSON.
    Table back;
    auto result = back.TryImport(json.Value);
    ASSERT_FALSE(result.IsErr()) << *result.Message;
    EXPECT_TRUE(result.Value.CellErrors.empty()) << json.Value;
    // Equal counts rule out extra records in `back`, which the loop over `table` alone would not
    // notice.
    ASSERT_EQ(back.Records().Count(), table.Records().Count());
    for (const auto& [key, record] : table.Records())
        EXPECT_EQ(platform::json::ToJson(*back[key], DataTableConfigOrigin::jsonSerializerSettings()),
                  platform::json::ToJson(record, DataTableConfigOrigin::jsonSerializerSettings()));
}

TEST(CombatConverters, PoolTablesRoundTripThroughJson) {
    ExpectJsonRoundTrip<EnemyConfig>(
        "id,tier,stats,intentLoop,initialBuffIndices,size\n"
        "1014,Tier3,420;21;40;0,110~111;;107,208~1,VeryBig\n");
    // The empty places of "31;;" are -1 once read and must come back from JSON as such.
    ExpectJsonRoundTrip<EnemyWaveConfig>(
        "id,formationType,pools\n0,OneFrontTwoBack,31;;\n2,TwoFrontOneBack,1;2;3\n");
    ExpectJsonRoundTrip<EnemyPoolConfig>("id,pools\n1,1003~3;1001~2\n");
    // The quotes keep the ',' between the two sequences inside one CSV cell.
    ExpectJsonRoundTrip<BattleConfig>("id,pools\n101,\"10~3,11;12~2\"\n");
}

TEST(CombatRecords, TagNamesFollowTheTagOrder) {
    struct Case {
        ItemEntityTag tags;
        std::vector<std::string> names;
    };
    // The names follow the flags and not the order in which they were combined: Enemy | Axe and
    // Axe | Enemy are the same value and give "Axe", "Enemy".
    for (const auto& c :
         std::vector<Case>{{ItemEntityTag::Attack | ItemEntityTag::Sword, {"Attack", "Sword"}},
                           {ItemEntityTag::Enemy | ItemEntityTag::Axe, {"Axe", "Enemy"}},
                           {ItemEntityTag::None, {}}})
        EXPECT_EQ(ItemRecord::TagNames(c.tags), c.names);

    ItemConfig items;
    items.serializerType = SerializerType::Csv;
    ASSERT_FALSE(items.TryImport("id,tags\n1020,Attack;Sword\n1010,\n").IsErr());
    const auto& first = items[Id(1020)]->Tags();
    EXPECT_EQ(first, (std::vector<std::string>{"Attack", "Sword"}));
    // Equal addresses show that Tags() returns a stored list and does not build one per call.
    EXPECT_EQ(&items[Id(1020)]->Tags(), &first);
    EXPECT_TRUE(items[Id(1010)]->Tags().empty());
}

TEST(CombatRecords, RemovePassiveLogicId) {
    // The result is the negated absolute value, so an id that is already negative stays as it is.
    for (auto [id, removal] : std::vector<std::pair<int32_t, int32_t>>{{305, -305}, {-305, -305}, {0, 0}}) {
        PassiveRecord passive;
        passive.id = id;
        EXPECT_EQ(passive.RemovePassiveLogicId(), removal) << id;
    }
}

TEST(CombatRecords, KeysOfNewRecords) {
    // These tables are empty; the loaded one further down gives a different key.
    EXPECT_EQ(ItemConfig().DefaultKey(), Id(1));
    EXPECT_EQ(EnemyConfig().DefaultKey(), Id(1));
    EXPECT_EQ(PassiveConfig().DefaultKey(), 1);
    EXPECT_EQ(CharacterAnimationConfig().DefaultKey(), 1);
    EXPECT_EQ(EnemyIntentConfig().DefaultKey(), "");
    EXPECT_EQ(StatConfig().DefaultKey(), StatId(StatType::None, StatAddType::Add));
    EXPECT_EQ(KeywordConfig().DefaultKey(), StatType::Attack);

    EnemyConfig enemies;
    enemies.serializerType = SerializerType::Csv;
    ASSERT_FALSE(enemies.TryImport("id\n1001~2\n1002\n").IsErr());
    EXPECT_EQ(enemies.GetFullKey(Id{1001, 2}), "1001~2");
    // Two rows give Id(3) and an empty table gives Id(1), so the key follows the number of rows.
    // Going by the highest id would give 1003.
    EXPECT_EQ(enemies.DefaultKey(), Id(3));
}

}  // namespace combatconverters

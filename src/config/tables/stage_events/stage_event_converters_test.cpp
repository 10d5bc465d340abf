/*
 * Checks how the stage-event cells are parsed, written as JSON and looked up by stage, on short
 * texts given in the tests. Most cells go through the ReadCell helper, which turns a raised
 * failure into false; where the kind of failure matters, a test calls the converter directly.
 * Later tests import small CSV texts into whole tables to see defaults, cell errors and logged
 * messages. ExpectJsonFormIsTheCell adds a round trip from cell to value to JSON and back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/tables/stage_events/fixed_stage_event_config.h"
#include "config/tables/stage_events/fortune_type_pool_by_stage_range_config.h"
#include "config/tables/stage_events/fortune_type_pool_config.h"
#include "config/tables/stage_events/inserted_stage_event_config.h"
#include "config/tables/stage_events/stage_event_group_pool_by_stage_range_config.h"
#include "config/tables/stage_events/stage_event_group_pool_config.h"
#include "config/tables/stage_events/stage_event_pool_by_stage_range_config.h"
#include "config/tables/stage_events/stage_event_pool_config.h"
#include "platform/console.h"

namespace Game::Config {
namespace {

using Quendar::RandomGenerators::UnstableWeights::UnstableWeightElement;

// Reads one cell through the converter; false when the cell fails.
template <class C, class M>
bool ReadCell(std::string_view cell, M& value) {
    platform::json::ReadContext ctx(DataTableConfigOrigin::jsonSerializerSettings());
    try {
        // The cell is read into a fresh value that is moved out only on success, so a failing cell
        // leaves the caller's `value` as it was.
        M read{};
        C::ReadCell(cell, read, ctx);
        value = std::move(read);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// One cell with its outcome; `expected` is compared only when `ok` is true.
struct RangeCase {
    std::string cell;
    bool ok;
    std::vector<PoolIdByStageRange> expected;
};

TEST(PoolIdByStageRangeCollection, ReadsCells) {
    // Empty elements are skipped, so ";1~3;;" gives the single entry {1, 3} and an empty cell
    // gives an empty list. "1" fails because the pool id is missing, the last two because a part
    // is no integer.
    const std::vector<RangeCase> cases = {
        {"1~3;10~4", true, {{1, 3}, {10, 4}}},
        {"", true, {}},
        {";1~3;;", true, {{1, 3}}},
        {"1", false, {}},
        {"1~x", false, {}},
        {"a~3", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<PoolIdByStageRange> value;
        EXPECT_EQ(ReadCell<PoolIdByStageRange::CollectionJsonConverter>(c.cell, value), c.ok) << c.cell;
        if (c.ok) {
            EXPECT_EQ(value, c.expected) << c.cell;
        }
    }
}

TEST(PoolIdByStageRangeCollection, JsonTokensAndWriting) {
    using C = PoolIdByStageRange::CollectionJsonConverter;
    platform::json::ReadContext ctx(DataTableConfigOrigin::jsonSerializerSettings());
    // The list starts with an entry so that the null token is seen to clear it; an empty start
    // would prove nothing.
    std::vector<PoolIdByStageRange> value{{1, 1}};
    C::Read(platform::json::Json(nullptr), value, ctx);
    EXPECT_TRUE(value.empty());
    C::Read(platform::json::Json("2~5"), value, ctx);
    EXPECT_EQ(value, (std::vector<PoolIdByStageRange>{{2, 5}}));

    // The converter reads cells but refuses to write one: WriteCell raises NotImplemented even for
    // a valid list. Writing JSON is a separate path and does work.
    try {
        (void)C::WriteCell(value);
        FAIL() << "writing a stage-range cell must fail";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::NotImplemented);
    }
}

// `events` and `indices` run in parallel: the event at position i carries the special indices at
// position i.
struct FixedCase {
    std::string cell;
    bool ok;
    std::vector<std::pair<int32_t, StageEventType>> events;
    std::vector<std::vector<int32_t>> indices;
};

TEST(FixedStageEventCollection, ReadsCells) {
    // Fixed events name their type by number, 50 for Merchant and 40 for Campfire, and
    // "5~Merchant" fails. The optional third part may hold several indices, so "8~40~1,2" gives
    // {1, 2}. Fewer than two or more than three parts fail.
    const std::vector<FixedCase> cases = {
        {"5~50;8~40~1,2", true, {{5, StageEventType::Merchant}, {8, StageEventType::Campfire}}, {{}, {1, 2}}},
        {"20~30~301", true, {{20, StageEventType::BossBattle}}, {{301}}},
        {"5~50~1~2", false, {}, {}},
        {"5", false, {}, {}},
        {"5~Merchant", false, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<FixedStageEvent> value;
        ASSERT_EQ(ReadCell<FixedStageEvent::CollectionJsonConverter>(c.cell, value), c.ok) << c.cell;
        if (!c.ok) continue;
        // A fatal check, because the loop below uses one index for the value and both expected
        // lists.
        ASSERT_EQ(value.size(), c.events.size()) << c.cell;
        for (size_t i = 0; i < value.size(); ++i) {
            EXPECT_EQ(value[i].stage, c.events[i].first);
            EXPECT_EQ(value[i].eventEventType, c.events[i].second);
            EXPECT_EQ(value[i].specialIndices, c.indices[i]);
        }
    }
}

TEST(FixedStageEventCollection, FourPartsIsAnInvalidOperation) {
    platform::json::ReadContext ctx(DataTableConfigOrigin::jsonSerializerSettings());
    std::vector<FixedStageEvent> value;
    // The base turns the raised failure into a read failure; the kind shows in the parse itself.
    try {
        (void)FixedStageEvent::CollectionJsonConverter::Parse("5~50~1~2");
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidOperation);
    }
}

TEST(UnstableSourcesCollection, ReadsCellsOfEachKeyEnum) {
    // An element is key, initial weight, weight factor and distributary weight, in that order.
    // "Merchant~10~0.5~2" therefore gives 10, 0.5 and 2.
    std::vector<UnstableWeightElement<StageEventType>> events;
    ASSERT_TRUE(
        ReadCell<StageEventPoolConfig::SourcesJsonConverter>("Merchant~10~0.5~2;Campfire~5~1~0", events));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, StageEventType::Merchant);
    EXPECT_FLOAT_EQ(events[0].initialWeight, 10);
    EXPECT_FLOAT_EQ(events[0].weightFactor, 0.5f);
    EXPECT_FLOAT_EQ(events[0].distributaryWeight, 2);
    EXPECT_EQ(events[1].key, StageEventType::Campfire);
    EXPECT_FLOAT_EQ(events[1].initialWeight, 5);
    EXPECT_FLOAT_EQ(events[1].weightFactor, 1);
    EXPECT_FLOAT_EQ(events[1].distributaryWeight, 0);

    // A number is the constant's value; names are case-sensitive; all four parts are required.
    ASSERT_TRUE(ReadCell<StageEventPoolConfig::SourcesJsonConverter>("50~1~1~1", events));
    // A successful read replaces the list rather than adding to it, so the first element is now
    // the one from "50~1~1~1".
    EXPECT_EQ(events[0].key, StageEventType::Merchant);
    EXPECT_FALSE(ReadCell<StageEventPoolConfig::SourcesJsonConverter>("merchant~1~1~1", events));
    EXPECT_FALSE(ReadCell<StageEventPoolConfig::SourcesJsonConverter>("Merchant~10~0.5", events));
    EXPECT_FALSE(ReadCell<StageEventPoolConfig::SourcesJsonConverter>("Merchant~x~0.5~1", events));

    std::vector<UnstableWeightElement<EventGroup>> groups;
    ASSERT_TRUE(
        ReadCell<StageEventGroupPoolConfig::SourcesJsonConverter>("Combat~5~2~1;;Fortune~1.5~1~1", groups));
    // The empty element between the two ';' is dropped, which leaves Combat and Fortune as
    // elements 0 and 1.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].key, EventGroup::Fortune);
    EXPECT_FLOAT_EQ(groups[1].initialWeight, 1.5f);

    std::vector<UnstableWeightElement<FortuneType>> fortunes;
    ASSERT_TRUE(ReadCell<FortuneTypePoolConfig::SourcesJsonConverter>("Lucky~3~1.5~1", fortunes));
    EXPECT_EQ(fortunes[0].key, FortuneType::Lucky);
    // "Great" names no FortuneType constant, and an unknown name fails the cell instead of falling
    // back to a default.
    EXPECT_FALSE(ReadCell<FortuneTypePoolConfig::SourcesJsonConverter>("Great~3~1.5~1", fortunes));
}

TEST(InsertedStageEventPools, ReadsCells) {
    std::vector<InsertedStageEvent> value;
    // The ',' separates events here: the second part becomes "Merchant|x|2" and "Campfire". The
    // first has three pieces and takes index 2; the second has one piece and takes none.
    ASSERT_TRUE(ReadCell<InsertedStageEventConfig::PoolsJsonConverter>("3~Merchant|x|2,Campfire", value));
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(value[0].stage, 3);
    ASSERT_EQ(value[0].events.size(), 2u);
    EXPECT_EQ(value[0].events[0].eventEventType, StageEventType::Merchant);
    EXPECT_EQ(value[0].events[0].specialIndices, (std::vector<int32_t>{2}));
    EXPECT_EQ(value[0].events[1].eventEventType, StageEventType::Campfire);
    EXPECT_TRUE(value[0].events[1].specialIndices.empty());

    ASSERT_TRUE(ReadCell<InsertedStageEventConfig::PoolsJsonConverter>("1~Blacksmith|note;4~NormalBattle||12",
                                                                       value));
    ASSERT_EQ(value.size(), 2u);
    // "Blacksmith|note" stops at the note and so has no index, while "NormalBattle||12" has an
    // empty note and index 12.
    EXPECT_TRUE(value[0].events[0].specialIndices.empty());
    EXPECT_EQ(value[1].events[0].specialIndices, (std::vector<int32_t>{12}));

    // Three ways to fail: no events part, a type name in the wrong case, and a stage that is no
    // integer.
    EXPECT_FALSE(ReadCell<InsertedStageEventConfig::PoolsJsonConverter>("3", value));
    EXPECT_FALSE(ReadCell<InsertedStageEventConfig::PoolsJsonConverter>("3~merchant", value));
    EXPECT_FALSE(ReadCell<InsertedStageEventConfig::PoolsJsonConverter>("x~Merchant", value));
}

TEST(GetPoolByStage, PicksTheEntryOfTheStage) {
    const std::vector<PoolIdByStageRange> pools{{1, 3}, {10, 4}, {20, 5}};
    struct Case {
        int32_t stage;
        PoolIdByStageRange entry;
        int32_t next;
    };
    const int32_t last = std::numeric_limits<int32_t>::max();
    // Stage 0 lies before the first start and still gets the first entry. Stages 9 and 10 stand on
    // either side of a boundary: a start belongs to its own entry, so 10 already gives {10, 4}.
    // Stage 25 is past the last start and gets INT32_MAX as its next stage.
    for (const auto& c :
         std::vector<Case>{{0, {1, 3}, 10}, {9, {1, 3}, 10}, {10, {10, 4}, 20}, {25, {20, 5}, last}}) {
        int32_t next = 0;
        EXPECT_EQ(PoolIdByStageRangeExtensions::GetPoolByStage(pools, c.stage, next), c.entry) << c.stage;
        EXPECT_EQ(next, c.next) << c.stage;
    }
    const std::vector<PoolIdByStageRange> one{{5, 7}};
    // With one entry there is no later start to compare, so it covers every stage, those before
    // its own start 5 included.
    for (int32_t stage : {-3, 0, 5, 100}) {
        int32_t next = 0;
        EXPECT_EQ(PoolIdByStageRangeExtensions::GetPoolByStage(one, stage, next), (PoolIdByStageRange{5, 7}));
        EXPECT_EQ(next, last);
    }
    int32_t next = 0;
    // An empty list has no entry to refer to, so the call throws instead of returning.
    EXPECT_THROW(PoolIdByStageRangeExtensions::GetPoolByStage({}, 1, next), platform::Exception);
}

TEST(TryGetDataByStage, GivesTheFirstEventOfTheStage) {
    FixedStageEventRecord fixed;
    // Stage 5 is listed twice, with types 50 and 60. The lookup stops at the first, Merchant, so
    // the order in the cell decides.
    fixed.pools = FixedStageEvent::CollectionJsonConverter::Parse("3~40;5~50;5~60");
    const FixedStageEvent* found = nullptr;
    ASSERT_TRUE(fixed.TryGetDataByStage(5, found));
    EXPECT_EQ(found->eventEventType, StageEventType::Merchant);
    EXPECT_FALSE(fixed.TryGetDataByStage(4, found));
    // `found` pointed at an entry after the hit above; a miss must reset it, so that no caller
    // keeps a stale pointer.
    EXPECT_EQ(found, nullptr);

    InsertedStageEventRecord inserted;
    inserted.pools = InsertedStageEventPoolsJsonConverter::Parse("2~Campfire;2~Merchant");
    const InsertedStageEvent* entry = nullptr;
    ASSERT_TRUE(inserted.TryGetDataByStage(2, entry));
    // "2~Campfire;2~Merchant" makes two separate entries for stage 2. They are not merged, and the
    // lookup returns the first with its own events only.
    EXPECT_EQ(entry->events[0].eventEventType, StageEventType::Campfire);
    EXPECT_FALSE(inserted.TryGetDataByStage(3, entry));
    EXPECT_EQ(entry, nullptr);
}

TEST(CampaignChapterRecord, DefaultsAndTheWinMultiplier) {
    CampaignChapterConfig table;
    platform::ConsoleCapture capture;
    // Row 3 leaves both cells empty and row 4 sets them; the pools column is absent altogether.
    // None of this counts as a cell error.
    auto report = table.TryImport("id,timespan,winRewardMultiplier\n3,,\n4,30,2.9\n");
    ASSERT_FALSE(report.IsErr()) << *report.Message;
    EXPECT_TRUE(report.Value.CellErrors.empty());
    const auto& plain = *table[3];
    EXPECT_EQ(plain.timespan, 60);
    EXPECT_FLOAT_EQ(plain.winRewardMultiplier, 2);
    EXPECT_EQ(plain.WinRewardCycleMultiplier(), 2);
    EXPECT_TRUE(plain.battlePools.empty());
    // 2.9 becomes 2: the cycle multiplier drops the fraction, where rounding would give 3.
    EXPECT_EQ(table[4]->WinRewardCycleMultiplier(), 2);
    EXPECT_EQ(table.GetFullKey(4), "4");
    EXPECT_EQ(table.DefaultKey(), 3);
}

TEST(StageEventTables, ABadCellIsLoggedAndKeepsItsDefault) {
    FixedStageEventConfig table;
    table.SetAssetPath("Configuration/FixedStageEvent");
    platform::ConsoleCapture capture;
    // The first row's cell has four parts and fails, the second is valid. The import as a whole
    // still succeeds, and the failure appears only among the cell errors.
    auto report = table.TryImport("id,pools\n1,5~50~1~2\n2,5~50\n");
    ASSERT_FALSE(report.IsErr()) << *report.Message;
    ASSERT_EQ(report.Value.CellErrors.size(), 1u);
    // Rows are counted with the header as row 1, so the record with id 1 is row 2.
    EXPECT_EQ(report.Value.CellErrors[0].Row, 2);
    EXPECT_EQ(report.Value.CellErrors[0].Field, "pools");
    EXPECT_TRUE(table[1]->pools.empty());
    EXPECT_EQ(table[2]->pools.size(), 1u);

    StageEventPoolConfig pool;
    auto poolReport = pool.TryImport("id,pools\n1,Merchant~10~0.5\n");
    ASSERT_FALSE(poolReport.IsErr());
    EXPECT_EQ(poolReport.Value.CellErrors.size(), 1u);
    // A weight element with three parts fails its cell too; the record stays in the table with an
    // empty list.
    EXPECT_TRUE(pool[1]->pools.empty());
}

// Writes the cell's value in its JSON form and reads that back; the form must be the cell text
// `written`, and what is read must write the same text again.
template <class C>
void ExpectJsonFormIsTheCell(std::string_view cell, const std::string& written) {
    SCOPED_TRACE(std::string(cell));
    typename C::value_type value;
    ASSERT_TRUE(ReadCell<C>(cell, value));
    // Used for the first value and for the one read back, so both texts come from the same
    // settings and can be compared directly.
    auto writeJson = [](const typename C::value_type& v) {
        platform::json::JsonWriter writer;
        platform::json::WriteContext ctx(DataTableConfigOrigin::jsonSerializerSettings());
        C::Write(writer, v, ctx);
        return writer.Take();
    };
    const std::string json = writeJson(value);
    // `written` is dumped as a JSON string as well, so that both sides carry the same quotes and
    // escapes.
    EXPECT_EQ(json, platform::json::Json(written).dump());
    platform::json::ReadContext ctx(DataTableConfigOrigin::jsonSerializerSettings());
    typename C::value_type back;
    C::Read(platform::json::ParseText(json, false), back, ctx);
    EXPECT_EQ(writeJson(back), json);
}

TEST(StageEventCells, TheJsonFormIsTheCellText) {
    using Sources = StageEventPoolConfig::SourcesJsonConverter;
    // Skipped empty elements do not come back on writing, and a negative pool id survives the
    // round trip.
    ExpectJsonFormIsTheCell<PoolIdByStageRange::CollectionJsonConverter>(";1~3;;10~-4", "1~3;10~-4");
    ExpectJsonFormIsTheCell<PoolIdByStageRange::CollectionJsonConverter>("", "");
    // The number 50 is written back by name as Merchant, and 1e20 takes the form 1e+20; the text
    // may change while the value does not.
    ExpectJsonFormIsTheCell<Sources>("Merchant~10~0.5~2;50~0.1~1e20~0",
                                     "Merchant~10~0.5~2;Merchant~0.1~1e+20~0");
    // A number that names no constant stays a number.
    ExpectJsonFormIsTheCell<FortuneTypePoolConfig::SourcesJsonConverter>("9~1~1~1", "9~1~1~1");
    ExpectJsonFormIsTheCell<StageEventGroupPoolConfig::SourcesJsonConverter>("Combat~5~2~1", "Combat~5~2~1");
    // The trailing '~' in "9~30~" leaves an empty index part, which is read as no indices and not
    // written again.
    ExpectJsonFormIsTheCell<FixedStageEvent::CollectionJsonConverter>("5~50;8~40~1,2;9~30~",
                                                                      "5~50;8~40~1,2;9~30");
    // The note "x" is lost but its place is kept, so index 2 is still the third piece when the
    // text is read back.
    ExpectJsonFormIsTheCell<InsertedStageEventPoolsJsonConverter>(
        "3~Merchant|x|2,Campfire;4~NormalBattle||12", "3~Merchant||2,Campfire;4~NormalBattle||12");
}

// The pool tables share two templates, yet messages name each by its own class.
TEST(StageEventTables, AMissingKeyLogsTheTableClass) {
    platform::ConsoleCapture capture;
    // Each table is an empty temporary, so each lookup misses and logs one error. The expected
    // messages below follow the order of these calls.
    EXPECT_EQ(StageEventPoolConfig()[5], nullptr);
    EXPECT_EQ(StageEventGroupPoolConfig()[5], nullptr);
    EXPECT_EQ(FortuneTypePoolConfig()[5], nullptr);
    EXPECT_EQ(StageEventPoolByStageRangeConfig()[5], nullptr);
    EXPECT_EQ(StageEventGroupPoolByStageRangeConfig()[5], nullptr);
    EXPECT_EQ(FortuneTypePoolByStageRangeConfig()[5], nullptr);
    EXPECT_EQ(
        capture.Texts(platform::ConsoleLevel::Error),
        (std::vector<std::string>{"Key 5 not found in Game.Config.StageEventPoolConfig",
                                  "Key 5 not found in Game.Config.StageEventGroupPoolConfig",
                                  "Key 5 not found in Game.Config.FortuneTypePoolConfig",
                                  "Key 5 not found in Game.Config.StageEventPoolByStageRangeConfig",
                                  "Key 5 not found in Game.Config.StageEventGroupPoolByStageRangeConfig",
                                  "Key 5 not found in Game.Config.FortuneTypePoolByStageRangeConfig"}));
}

TEST(StageEventTables, ExportOfAHandAuthoredCellFails) {
    StageEventPoolByStageRangeConfig table;
    // The import succeeds, so the failure below comes from the export, where the `pools` cell
    // would have to be written and its converter refuses.
    ASSERT_FALSE(table.TryImport("id,pools\n0,1~1\n").IsErr());
    EXPECT_TRUE(table.TryExport().IsErr());
}

}  // namespace
}  // namespace Game::Config

/*
 * Runs tables through look-ups, imports and exports in CSV and JSON, and checks the records, the
 * reports and the exact console text. The first namespace declares sample records and one table
 * class per key type. The fixture captures the console and offers a CSV table with the path
 * "Tables/Plain", which the expected messages begin with or contain. The round-trip helpers export
 * one table, import the text into a second and compare the two.
 */
#include "config/records/data_table_config_impl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "config/converters/dictionary_csv_converter.h"
#include "config/records/testing/fake_cells.h"
#include "platform/console.h"

namespace tabletest {

using namespace Game::Config;
using namespace Game::Config::Testing;
using Game::Configurations::Converter::DictionaryCsvConverter;

// Used both as an ordinary member and as a table key. The three enums differ in underlying type,
// one of them 8-bit with a negative value, so key order and key text are tried on each.
enum class Kind : int32_t { None = 0, Fire = 1, Ice = 2 };
ENUM_NAMES(Kind, None, Fire, Ice)
enum class Stamina : uint8_t { Energy = 0, Ticket = 1 };
ENUM_NAMES(Stamina, Energy, Ticket)
enum class Grade : int8_t { Broken = -1, Common = 0, Rare = 1 };
ENUM_NAMES(Grade, Broken, Common, Rare)

// Cell-form fields only: CSV round-trips.
struct PlainRecord {
    int32_t id = 0;
    // The default is not zero, so a test can tell a kept default from a cell that was read as 0.
    int32_t level = 7;
    float rate = 0;
    bool active = false;
    std::string name;
    Kind kind = Kind::None;
    Span span;
    FakeId item;
    std::vector<std::string> tags;
    std::vector<int32_t> values;
    std::optional<int32_t> bonus;
    int32_t KeyToSearch() const { return id; }
    bool operator==(const PlainRecord&) const = default;
};
// The order here is the CSV column order, which the export test spells out; moving a field changes
// that expected text.
RECORD_FIELDS(PlainRecord, FIELD(id), FIELD(level), FIELD(rate), FIELD(active), FIELD(name), FIELD(kind),
              FIELD_WITH(span, SpanCsvConverter), FIELD(item), FIELD(tags), FIELD(values), FIELD(bonus))
class PlainConfig final : public DataTableConfig<int32_t, PlainRecord> {};

struct Reward {
    int32_t amount = 0;
    std::string item;
    bool operator==(const Reward&) const = default;
};
RECORD_FIELDS(Reward, FIELD(amount), FIELD(item))

struct Effect {
    // The virtual destructor makes the type polymorphic, which the dynamic_cast in RichRecord
    // needs, and lets a Burn be deleted through a pointer to Effect.
    virtual ~Effect() = default;
    int32_t power = 0;
};
RECORD_FIELDS(Effect, FIELD(power))
struct Burn : Effect {
    float seconds = 0;
};
RECORD_FIELDS_DERIVED(Burn, Effect, FIELD(seconds))

// Nested records, maps, lists of records and a polymorphic member: JSON round-trips.
struct RichRecord {
    int32_t id = 0;
    std::vector<Reward> rewards;
    Reward main;
    std::map<int32_t, int32_t> buffs;
    std::vector<int32_t> indices;
    // This member makes the record move-only: it cannot go through RecordsOf or an initializer
    // list, so tests size a vector first and fill it in place.
    std::unique_ptr<Effect> effect;
    int32_t KeyToSearch() const { return id; }
    bool operator==(const RichRecord& o) const {
        auto burn = [](const std::unique_ptr<Effect>& e) {
            return e ? dynamic_cast<const Burn*>(e.get()) : nullptr;
        };
        // Equal means both null, or both Burn with the same numbers. Two effects of another type
        // compare unequal, whatever they hold.
        bool sameEffect = (!effect && !o.effect) ||
                          (burn(effect) && burn(o.effect) && burn(effect)->power == burn(o.effect)->power &&
                           burn(effect)->seconds == burn(o.effect)->seconds);
        return id == o.id && rewards == o.rewards && main == o.main && buffs == o.buffs &&
               indices == o.indices && sameEffect;
    }
};
struct BuffLike : DictionaryCsvConverter<int32_t, int32_t, BuffLike> {
    static int32_t DefaultValue() { return 1; }
};
RECORD_FIELDS(RichRecord, FIELD(id), FIELD(rewards), FIELD(main), FIELD_WITH(buffs, BuffLike),
              FIELD_WITH(indices, IntListCsvConverter), FIELD(effect))
class RichConfig final : public DataTableConfig<int32_t, RichRecord> {};

// The smallest record for trying a key type. KeyToSearch returns by value, so the table finds the
// key's column by changing a member and watching whether the key changes.
template <class K>
struct KeyedRecord {
    K key{};
    int32_t value = 0;
    K KeyToSearch() const { return key; }
    bool operator==(const KeyedRecord&) const = default;
};
// One function template gives the field list for each key type; the columns are key, then value.
template <class K>
constexpr auto RecordFieldsOf(const KeyedRecord<K>*) {
    using PlatformRecordSelf [[maybe_unused]] = KeyedRecord<K>;
    return std::make_tuple(FIELD(key), FIELD(value));
}
class TextConfig final : public DataTableConfig<std::string, KeyedRecord<std::string>> {};
class IdConfig final : public DataTableConfig<FakeId, KeyedRecord<FakeId>> {};
class StatConfig final : public DataTableConfig<FakeStatId, KeyedRecord<FakeStatId>> {};
class KindConfig final : public DataTableConfig<Kind, KeyedRecord<Kind>> {};
class StaminaConfig final : public DataTableConfig<Stamina, KeyedRecord<Stamina>> {};
class GradeConfig final : public DataTableConfig<Grade, KeyedRecord<Grade>> {};

// The converter of `scale` gives no cell text, so this table serves to make a CSV export fail.
struct ReadOnlyRecord {
    int32_t id = 0;
    int32_t scale = 0;
    int32_t KeyToSearch() const { return id; }
};
RECORD_FIELDS(ReadOnlyRecord, FIELD(id), FIELD_WITH(scale, ReadOnlyCsvConverter))
class ReadOnlyConfig final : public DataTableConfig<int32_t, ReadOnlyRecord> {};

}  // namespace tabletest

namespace Game::Config {
namespace {

using namespace tabletest;
using platform::ConsoleCapture;
using platform::ConsoleLevel;

// Copies the records in row order, so the result stays valid when a later import replaces the
// table's map.
template <class Table>
std::vector<typename Table::Record> RecordsOf(const Table& table) {
    std::vector<typename Table::Record> out;
    for (const auto& [key, record] : table.Records()) out.push_back(record);
    return out;
}

PlainRecord Plain(int32_t id, std::string name) {
    PlainRecord r;
    r.id = id;
    r.name = std::move(name);
    return r;
}

class DataTableConfigTest : public ::testing::Test {
protected:
    // The registry is reached through static calls and so is shared between tests: it is emptied
    // before Burn is registered again. The table is switched to CSV because a new one starts as
    // JSON.
    void SetUp() override {
        platform::json::TypeRegistry<Effect>::ResetForTesting();
        platform::json::TypeRegistry<Effect>::Register<Burn>("Burn");
        plain.serializerType = SerializerType::Csv;
        plain.SetAssetPath("Tables/Plain");
    }
    ConsoleCapture console;
    PlainConfig plain;
};

// The same missing key goes through each kind of look-up: the indexer logs and gives null, Get
// returns an error, HasRecord answers false.
TEST_F(DataTableConfigTest, LookUpsOnAnEmptyTable) {
    EXPECT_EQ(plain[0], nullptr);
    EXPECT_EQ(console.Texts(ConsoleLevel::Error),
              std::vector<std::string>{"Key 0 not found in tabletest.PlainConfig"});
    auto got = plain.Get(0);
    EXPECT_TRUE(got.IsErr());
    EXPECT_EQ(*got.Message, "Key not found");
    EXPECT_FALSE(plain.HasRecord(0));
    EXPECT_TRUE(plain.Records().empty());
    // The default key is the record count plus one, here 0 + 1.
    EXPECT_EQ(plain.DefaultKey(), 1);
    EXPECT_EQ(console.Entries().size(), 1u);  // only the indexer logs
}

TEST_F(DataTableConfigTest, LookUpsHandOutTheStoredRecords) {
    // The records go in as 3, 0, 2 and come out as 0, 2, 3, since SetRecords sorts by key.
    ASSERT_FALSE(plain.SetRecords({Plain(3, "c"), Plain(0, "zero"), Plain(2, "b")}).IsErr());
    std::vector<int32_t> order;
    for (int32_t key : plain.Records().Keys()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<int32_t>{0, 2, 3}));

    const PlainRecord* zero = plain[0];
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->name, "zero");
    EXPECT_EQ(plain.Get(0).Value, zero);  // the same object, never a copy
    // Key 9 is missing, so the record of 2 is handed out; on the next line key 3 exists and the
    // default is not used.
    EXPECT_EQ(plain.GetOr(9, 2).name, "b");
    EXPECT_EQ(plain.GetOr(3, 2).name, "c");
    EXPECT_EQ(plain.GetFullKey(3), "3");
    // Three records give 3 + 1; the keys themselves play no part.
    EXPECT_EQ(plain.DefaultKey(), 4);
    EXPECT_TRUE(console.Entries().empty());

    // Neither key exists, so unwrapping the failed Get raises.
    EXPECT_THROW(plain.GetOr(8, 9), platform::Exception);
    try {
        plain.GetFullKey(8);
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), "Key not found");
    }
    // The map's own `at` raises with the kind KeyNotFound, without going through the table's Get.
    try {
        (void)plain.Records().at(8);
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
    // The raising look-ups leave the console empty; reporting is up to whoever catches.
    EXPECT_TRUE(console.Entries().empty());
}

// An enum key is printed by its name, and by its number when it has none, as with 7. An id key is
// printed as its parts joined by "~".
TEST_F(DataTableConfigTest, MissLineNamesTheKeyInItsTextForm) {
    StaminaConfig stamina;
    GradeConfig grade;
    IdConfig ids;
    ASSERT_FALSE(ids.SetRecords({{FakeId{{1, 2}}, 5}}).IsErr());
    EXPECT_EQ(stamina[Stamina::Ticket], nullptr);
    EXPECT_EQ(stamina[static_cast<Stamina>(7)], nullptr);
    EXPECT_EQ(grade[Grade::Broken], nullptr);
    EXPECT_EQ(ids[FakeId{{4}}], nullptr);
    EXPECT_EQ(
        console.Texts(ConsoleLevel::Error),
        (std::vector<std::string>{
            "Key Ticket not found in tabletest.StaminaConfig", "Key 7 not found in tabletest.StaminaConfig",
            "Key Broken not found in tabletest.GradeConfig", "Key 4 not found in tabletest.IdConfig"}));
    EXPECT_EQ(ids.GetFullKey(FakeId{{1, 2}}), "1~2");
}

TEST_F(DataTableConfigTest, CsvImportLogsABadCellAndKeepsItsDefault) {
    const std::string csv =
        "id,level,name,span,item,tags\n"
        "# authored by hand\n"
        "3,5,\"Hook, big\",1~2,1~2,sharp\n"
        ",,,,,\"heavy, slow\"\n"
        "1,abc,say \"\"hi\"\",3~4,7,\n"
        "2,4,C:\\new\\\"}{x,bad,8,\n";
    auto report = plain.TryImport(csv);
    ASSERT_FALSE(report.IsErr()) << *report.Message;
    EXPECT_EQ(report.Value.Records, 3u);

    const auto records = RecordsOf(plain);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].id, 1);     // ascending key order
    EXPECT_EQ(records[0].level, 7);  // the bad cell kept the default
    // The cell does not open with a quote, so the doubled quotes inside it stay doubled.
    EXPECT_EQ(records[0].name, "say \"\"hi\"\"");
    EXPECT_EQ(records[0].span, (Span{3, 4}));
    EXPECT_EQ(records[1].name, "C:\\new\\\"}{x");  // a backslash is an ordinary character
    EXPECT_EQ(records[1].level, 4);
    // "bad" is no span, so the field keeps its default while the rest of the row loads.
    EXPECT_EQ(records[1].span, Span{});
    EXPECT_EQ(records[2].name, "Hook, big");
    EXPECT_EQ(records[2].item, (FakeId{{1, 2}}));
    // The first tag comes from the record's own line and the second from the line below. The
    // quoted comma does not split it.
    EXPECT_EQ(records[2].tags, (std::vector<std::string>{"sharp", "heavy, slow"}));

    // Rows are lines of the text, counting the header as 1 and the comment line too, so key 1 is
    // on row 5 and key 2 on row 6. Columns count from 1. Errors appear in text order, before the
    // records are sorted.
    EXPECT_EQ(
        console.Texts(ConsoleLevel::Error),
        (std::vector<std::string>{
            "Error when convert tabletest.PlainRecord\nField: level\nPath: Tables/Plain row 5, column 2",
            "Error when convert tabletest.PlainRecord\nField: span\nPath: Tables/Plain row 6, column 4"}));
    EXPECT_EQ(console.Texts(ConsoleLevel::Exception),
              (std::vector<std::string>{"Could not convert string to integer: abc. Path 'level'.",
                                        "Invalid Span format: bad Path 'span'."}));
    EXPECT_EQ(report.Value.CellErrors[0].Row, 5);
    EXPECT_EQ(report.Value.CellErrors[0].Column, 2);
    EXPECT_EQ(report.Value.CellErrors[0].Field, "level");
}

TEST_F(DataTableConfigTest, AColumnNoFieldTakesIsReadPastAndReported) {
    // The skipped header cells still count as positions: "# note" is column 4 and the blank one 5,
    // which puts "extra" at 7. The second row ends early, and its missing cells cause no error.
    auto report = plain.TryImport("id,nmae,name,# note,,level,extra\n1,x,a,n,,5,y\n2,,b\n");
    ASSERT_FALSE(report.IsErr()) << *report.Message;
    // Blank and "#" header cells are notes, not columns.
    EXPECT_EQ(report.Value.UnknownColumns, (std::vector<UnknownColumn>{{2, "nmae"}, {7, "extra"}}));
    const auto records = RecordsOf(plain);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "a");
    EXPECT_EQ(records[0].level, 5);
    EXPECT_EQ(records[1].name, "b");
    EXPECT_TRUE(report.Value.CellErrors.empty());
    // Each import makes its own report, so the unknown columns of the one before do not carry
    // over.
    EXPECT_TRUE(plain.TryImport("id,name\n1,a\n").Value.UnknownColumns.empty());
}

TEST_F(DataTableConfigTest, AKeyCellThatCannotBeReadIsNamedByItsRowAndCell) {
    // This record is there to show, after the failed imports, that they left the table as it was.
    ASSERT_TRUE(plain.Import("id,name\n1,old\n"));
    struct Case {
        std::string text;
        std::string message;
    };
    // Two unreadable keys collide under the default key: the import fails naming the first cell,
    // where binary rows once read as a duplicate of the default key.
    const std::vector<Case> failures = {
        {std::string("id,name\n\x01\x7f,a\n\x02\n", 15),
         "Tables/Plain: row 2: the key cell id (column 1) cannot be read: Could not convert string to "
         "integer: \\x01\\x7f. Path 'id'."},
        {"name,level\na,1\nb,2\n", "Tables/Plain: the header has no column id, which holds the key"},
    };
    // In the first text both keys fall back to 0 and collide. Only the first unreadable cell is
    // kept for the message, so row 2 is named and row 3 is not. The second text has two records
    // and no id column, which fails before any cell is read.
    for (const auto& c : failures) {
        SCOPED_TRACE(c.message);
        auto result = plain.TryImport(c.text);
        ASSERT_TRUE(result.IsErr());
        EXPECT_EQ(*result.Message, c.message);
    }
    EXPECT_EQ(RecordsOf(plain).size(), 1u);

    // One unreadable key, where a record once took the default key without a word: it loads like
    // any bad cell, with a cell error at its row and column (which the content check reports).
    const std::vector<Case> cellErrors = {
        {"name,id\n# x\na,7\nb,x9\n", "Could not convert string to integer: x9. Path 'id'."},
        // A NUL no longer ends the message: the cell is quoted after it, escaped.
        {std::string("id\n1\x00\n", 6), "Could not convert string to integer: 1 The cell: \"1\\x00\"."},
    };
    // With keys 7 and x9 the second falls back to 0, which collides with nothing, so the import
    // succeeds. The text with a NUL is given its length of 6, because a plain literal would end at
    // that byte.
    for (const auto& c : cellErrors) {
        SCOPED_TRACE(c.message);
        auto result = plain.TryImport(c.text);
        ASSERT_FALSE(result.IsErr()) << *result.Message;
        ASSERT_EQ(result.Value.CellErrors.size(), 1u);
        // In the NUL case the exception text stops at the byte and loses its "Path" part; the
        // import then appends the whole cell and escapes it.
        EXPECT_EQ(result.Value.CellErrors[0].Message, c.message);
    }
    // No control byte may reach the log raw, a line break included.
    for (const auto& text : console.Texts(ConsoleLevel::Exception))
        for (char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << text;

    // Keys of every kind are found: by reference, by value, text by value.
    KindConfig kinds;
    kinds.serializerType = SerializerType::Csv;
    const auto kindResult = kinds.TryImport("key,value\nLava,1\n");
    // A single unreadable key has nothing to collide with, so it stays a cell error.
    ASSERT_EQ(kindResult.Value.CellErrors.size(), 1u);
    EXPECT_EQ(kindResult.Value.CellErrors[0].Message,
              "Error converting value \"Lava\" to type 'tabletest.Kind'. Path 'key'.");
    // Both names are unknown, so both keys become None and collide. No asset path is set here, so
    // the message starts with the table's class name.
    EXPECT_EQ(*kinds.TryImport("key,value\nLava,1\nMud,2\n").Message,
              "tabletest.KindConfig: row 2: the key cell key (column 1) cannot be read: Error converting "
              "value \"Lava\" to type 'tabletest.Kind'. Path 'key'.");
    TextConfig texts;
    // A text key is detected through its own branch, which assigns a new string to the member and
    // compares the keys.
    texts.serializerType = SerializerType::Csv;
    EXPECT_EQ(*texts.TryImport("value\n1\n2\n").Message,
              "tabletest.TextConfig: the header has no column key, which holds the key");
    // A table of one record may leave its key column out.
    ASSERT_FALSE(plain.TryImport("name\nsolo\n").IsErr());
    // The missing-column check applies from two records on, since a single default key cannot be a
    // duplicate.
    EXPECT_EQ(RecordsOf(plain)[0].name, "solo");
}

TEST_F(DataTableConfigTest, DuplicateKeyFailsAndKeepsTheOldRecords) {
    ASSERT_TRUE(plain.Import("id,name\n1,old\n2,older\n"));
    // The comment line between the two records counts, hence rows 2 and 4 in the message.
    auto csv = plain.TryImport("id,name\n5,a\n# x\n5,b\n");
    ASSERT_TRUE(csv.IsErr());
    EXPECT_EQ(*csv.Message,
              "Tables/Plain: An item with the same key has already been added. Key: 5 (rows 2 and 4)");
    EXPECT_THROW(plain.Import("id,name\n5,a\n5,b\n"), platform::Exception);

    plain.serializerType = SerializerType::Json;
    auto json = plain.TryImport(R"([{"id":5},{"id":5}])");
    ASSERT_TRUE(json.IsErr());
    // The JSON import passes no row numbers on, so the message ends at the key.
    EXPECT_EQ(*json.Message, "Tables/Plain: An item with the same key has already been added. Key: 5");

    // The map is replaced only after the duplicate check has passed, so the three failed imports
    // above changed nothing.
    const auto records = RecordsOf(plain);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "old");
    EXPECT_EQ(records[1].name, "older");
}

TEST_F(DataTableConfigTest, WholeTextFailuresNameTheTable) {
    ASSERT_TRUE(plain.Import("id\n4\n"));
    const std::vector<std::pair<std::string, std::string>> csvCases = {
        {"", "Tables/Plain: The text has no header row"},
        {"id,name\n# nothing\n", "Tables/Plain: the table has no rows"},
    };
    for (const auto& [text, message] : csvCases) {
        auto result = plain.TryImport(text);
        ASSERT_TRUE(result.IsErr());
        EXPECT_EQ(*result.Message, message);
    }
    plain.serializerType = SerializerType::Json;
    // Three ways to fail: text that breaks off, a root that is no array, and an element that is no
    // record.
    for (std::string text : {"[{\"id\":1", "{}", "[3]"}) {
        auto result = plain.TryImport(text);
        ASSERT_TRUE(result.IsErr()) << text;
        // Only the prefix is compared, because the rest is partly the JSON parser's own wording.
        EXPECT_EQ(result.Message->rfind("Tables/Plain: ", 0), 0u) << *result.Message;
    }
    EXPECT_EQ(RecordsOf(plain).size(), 1u);
    // A byte-order mark before the header is read past, in either form.
    plain.serializerType = SerializerType::Csv;
    ASSERT_TRUE(plain.Import("\xEF\xBB\xBFid,name\n5,bom\n"));
    ASSERT_EQ(RecordsOf(plain).size(), 1u);
    EXPECT_EQ(RecordsOf(plain)[0].name, "bom");
    plain.serializerType = SerializerType::Json;
    ASSERT_TRUE(plain.Import("\xEF\xBB\xBF[{\"id\":6}]"));
    EXPECT_EQ(RecordsOf(plain).size(), 1u);
    // An empty array is a valid JSON table and clears the records, whereas a CSV text without rows
    // is refused.
    EXPECT_TRUE(plain.Import("[]"));
    EXPECT_TRUE(plain.Records().empty());
    EXPECT_EQ(plain.Export(), "[]");
    plain.serializerType = SerializerType::Csv;
    try {
        plain.Export();
        FAIL();
    } catch (const platform::Exception& e) {
        // With no records, the failure comes from the grid's own CSV writer and is passed on as it
        // is, without the table's path in front.
        EXPECT_EQ(e.Message(), "Some thing wrong");
    }
}

TEST_F(DataTableConfigTest, JsonMemberErrorIsLoggedAndTheRestLoads) {
    plain.serializerType = SerializerType::Json;
    // One bad member costs only itself. The second record's "typeName" is read past without an
    // error, as the record is not polymorphic.
    auto report =
        plain.TryImport(R"([{"id":3,"level":"x"},{"id":1,"name":"a","typeName":"ignored"},{"id":2}])");
    ASSERT_FALSE(report.IsErr());
    EXPECT_EQ(report.Value.CellErrors.size(), 1u);
    // The index in the path is the position in the JSON array, not the key: [0] is the record with
    // id 3.
    EXPECT_EQ(
        console.Texts(ConsoleLevel::Error),
        std::vector<std::string>{"Error when convert tabletest.PlainRecord\nField: level\nPath: [0].level"});
    EXPECT_EQ(console.Count(ConsoleLevel::Exception), 1u);
    const auto records = RecordsOf(plain);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "a");
    // After sorting, id 3 is last; its level kept the default 7.
    EXPECT_EQ(records[2].level, 7);
}

TEST_F(DataTableConfigTest, JsonMemberErrorsAndMissLinesEscapeControlBytes) {
    plain.serializerType = SerializerType::Json;
    // The raw string leaves the escapes to the JSON parser, which turns them into real control
    // bytes inside the value; the log must then show them escaped again.
    ASSERT_FALSE(plain.TryImport(R"([{"id":1,"level":"4\u0001\n2"}])").IsErr());
    TextConfig texts;
    EXPECT_EQ(texts[std::string("a\tb\x01", 4)], nullptr);
    EXPECT_EQ(console.Texts(ConsoleLevel::Exception),
              std::vector<std::string>{"Could not convert string to integer: 4\\x01\\n2. Path '[0].level'."});
    // The failed member wrote an error entry first, so the miss line is the last one.
    EXPECT_EQ(console.Texts(ConsoleLevel::Error).back(), "Key a\\tb\\x01 not found in tabletest.TextConfig");
}

// A new table is JSON by default, and its export is compact, hence no line break. The two tables
// are compared with each other, both in key order, so the order of `source` does not matter.
template <class Table>
void ExpectJsonRoundTrip(std::vector<typename Table::Record> source) {
    Table table;
    auto expected = source;
    ASSERT_FALSE(table.SetRecords(std::move(source)).IsErr());
    std::string json = table.Export();
    EXPECT_EQ(json.find('\n'), std::string::npos);
    Table copy;
    ASSERT_TRUE(copy.Import(json)) << json;
    EXPECT_EQ(RecordsOf(copy), RecordsOf(table)) << json;
}

TEST_F(DataTableConfigTest, JsonExportThenImportGivesEqualRecordsForEveryKeyShape) {
    PlainRecord full = Plain(2, "Hook, \"big\" C:\\x");
    // 0.1f has no exact decimal value in binary, so the text written must carry enough digits to
    // read back as the same float.
    full.rate = 0.1f;
    full.active = true;
    full.kind = Kind::Ice;
    full.span = {1, 9};
    full.item = {{1001, 2}};
    full.tags = {"a", "b,c"};
    full.values = {1, 2};
    // A present 0 must come back as 0 and not as an absent value; the other record leaves the
    // bonus out.
    full.bonus = 0;
    ExpectJsonRoundTrip<PlainConfig>({full, Plain(1, "")});
    ExpectJsonRoundTrip<TextConfig>({{"b", 1}, {"a", 2}});
    // The last id has no parts at all and still has to work as a key.
    ExpectJsonRoundTrip<IdConfig>({{FakeId{{2, 1}}, 1}, {FakeId{{3}}, 2}, {FakeId{}, 3}});
    ExpectJsonRoundTrip<StatConfig>(
        {{{FakeStat::Defense, FakeAdd::Percent}, 1}, {{FakeStat::Attack, FakeAdd::Flat}, 2}});
    ExpectJsonRoundTrip<KindConfig>({{Kind::Ice, 1}, {Kind::None, 2}});
    ExpectJsonRoundTrip<StaminaConfig>({{Stamina::Ticket, 1}, {Stamina::Energy, 2}});
    ExpectJsonRoundTrip<GradeConfig>({{Grade::Rare, 1}, {Grade::Broken, 2}});

    // The records are filled in place because the effect pointer makes them move-only, which also
    // rules out the helper above.
    std::vector<RichRecord> rich(2);
    rich[0].id = 4;
    rich[0].rewards = {{1, "gold"}, {2, "gem, red"}};
    rich[0].main = {3, "x"};
    rich[0].buffs = {{201, 2}, {203, 1}};
    rich[0].indices = {5, 6};
    auto burn = std::make_unique<Burn>();
    burn->power = 3;
    burn->seconds = 1.5f;
    rich[0].effect = std::move(burn);
    rich[1].id = 1;
    RichConfig table;
    ASSERT_FALSE(table.SetRecords(std::move(rich)).IsErr());
    std::string json = table.Export();
    // The tag comes from the name registered in SetUp; without it the import could not know which
    // type to create.
    EXPECT_NE(json.find(R"("effect":{"typeName":"Burn")"), std::string::npos) << json;
    RichConfig copy;
    ASSERT_TRUE(copy.Import(json));
    ASSERT_EQ(copy.Records().size(), 2u);
    // The records are compared where they lie, through the indexer, as they cannot be copied out.
    EXPECT_TRUE(*copy[1] == *table[1]);
    EXPECT_TRUE(*copy[4] == *table[4]) << json;
    EXPECT_TRUE(console.Entries().empty());
}

// Both tables must be set to CSV: the form is not part of the text, and a copy left at the default
// would try to read it as JSON.
template <class Table>
void ExpectCsvRoundTrip(std::vector<typename Table::Record> source) {
    Table table;
    table.serializerType = SerializerType::Csv;
    ASSERT_FALSE(table.SetRecords(std::move(source)).IsErr());
    std::string csv = table.Export();
    Table copy;
    copy.serializerType = SerializerType::Csv;
    ASSERT_TRUE(copy.Import(csv)) << csv;
    EXPECT_EQ(RecordsOf(copy), RecordsOf(table)) << csv;
}

TEST_F(DataTableConfigTest, CsvExportThenImportGivesEqualRecordsForCellFormTables) {
    PlainRecord full = Plain(2, "Hook, big C:\\x");
    full.rate = 0.1f;
    full.active = true;
    full.kind = Kind::Ice;
    full.span = {1, 9};
    full.item = {{1001, 2}};
    // A comma inside a tag and spaces around one must both survive the cell form.
    full.tags = {"a", "b,c", " d "};
    full.values = {1, 2, 3};
    full.bonus = 0;
    PlainRecord other = Plain(1, "x");
    // A small negative number tries the sign and the exponent in a cell.
    other.rate = -2.5e-7f;
    ExpectCsvRoundTrip<PlainConfig>({full, other});
    ExpectCsvRoundTrip<TextConfig>({{"b c", 1}, {"a,z", 2}});
    ExpectCsvRoundTrip<IdConfig>({{FakeId{{2, 1}}, 1}, {FakeId{{3}}, 2}});
    ExpectCsvRoundTrip<StatConfig>(
        {{{FakeStat::Defense, FakeAdd::Percent}, 1}, {{FakeStat::Attack, FakeAdd::Flat}, 2}});
    ExpectCsvRoundTrip<KindConfig>({{Kind::Ice, 1}, {Kind::Fire, 2}});
    ExpectCsvRoundTrip<StaminaConfig>({{Stamina::Ticket, 1}, {Stamina::Energy, 2}});
    ExpectCsvRoundTrip<GradeConfig>({{Grade::Rare, 1}, {Grade::Broken, 2}});
    EXPECT_TRUE(console.Entries().empty());
}

TEST_F(DataTableConfigTest, CsvExportSpreadsListsAndQuotesCellsThatNeedIt) {
    PlainRecord first = Plain(1, "a, b");
    first.level = 3;
    first.values = {1, 2};
    PlainRecord second = Plain(2, "");
    second.level = 4;
    // Given in reverse, the rows still come out by key.
    ASSERT_FALSE(plain.SetRecords({second, first}).IsErr());
    // The second value of the list gets a line of its own, with nine commas to reach the tenth
    // column. Empty cells at the end of a line are dropped, so the row of key 2 stops after its
    // span.
    EXPECT_EQ(plain.Export(),
              "id,level,rate,active,name,kind,span,item,tags,values,bonus\n"
              "1,3,0,false,\"a, b\",None,0~0,,,1\n"
              ",,,,,,,,,2\n"
              "2,4,0,false,,None,0~0");
}

TEST_F(DataTableConfigTest, DecliningConverterWritesItsJsonFormAsOneCell) {
    RichConfig table;
    table.serializerType = SerializerType::Csv;
    std::vector<RichRecord> rows(1);
    rows[0].id = 1;
    rows[0].rewards = {{1, "gold"}, {2, "gem"}};
    rows[0].buffs = {{201, 2}};
    rows[0].indices = {1, 2};
    rows[0].main = {5, "m"};
    ASSERT_FALSE(table.SetRecords(std::move(rows)).IsErr());
    const std::string csv = table.Export();
    // The rewards become JSON objects joined by a comma in one quoted cell. The null effect is the
    // last column, so its empty cell is dropped.
    EXPECT_EQ(
        csv,
        "id,rewards,main,buffs,indices,effect\n"
        "1,\"{\"\"amount\"\":1,\"\"item\"\":\"\"gold\"\"},{\"\"amount\"\":2,\"\"item\"\":\"\"gem\"\"}\","
        "\"{\"\"amount\"\":5,\"\"item\"\":\"\"m\"\"}\",{\"201\":2},\"[1,2]\"");
    // The quoted cells keep the columns in place: the records come back, but the declined
    // list's JSON form is not its cell form.
    RichConfig copy;
    copy.serializerType = SerializerType::Csv;
    auto report = copy.TryImport(csv);
    ASSERT_FALSE(report.IsErr());
    const auto& back = *copy[1];
    EXPECT_EQ(back.rewards, table[1]->rewards);
    EXPECT_EQ(back.main, table[1]->main);
    EXPECT_TRUE(back.buffs.empty());  // {"201":2} is no dictionary cell: logged
    // Both fields were written in JSON form, which their converters do not read back; each is
    // logged and keeps its empty default, and the record still loads.
    ASSERT_EQ(report.Value.CellErrors.size(), 2u);
    EXPECT_EQ(report.Value.CellErrors[0].Field, "buffs");
    EXPECT_EQ(report.Value.CellErrors[1].Field, "indices");

    ReadOnlyConfig readOnly;
    readOnly.serializerType = SerializerType::Csv;
    ASSERT_FALSE(readOnly.SetRecords({{1, 2}}).IsErr());
    // TryExport turns the converter's exception into an error result, so nothing is raised here.
    auto failed = readOnly.TryExport();
    ASSERT_TRUE(failed.IsErr());
    EXPECT_NE(failed.Message->find("not implemented"), std::string::npos);
}

TEST_F(DataTableConfigTest, CsvCellsNeverBecomeJsonMembers) {
    // The name looks like the end of one JSON object and the start of another with level 99. It
    // stays plain text, and level is 3 from its own column. The backslash before the comma does
    // not escape it.
    ASSERT_TRUE(plain.Import("id,name,level\n1,x\"\"}{\"\"level\"\":\"\"99\\,3\n"));
    EXPECT_EQ(plain[1]->level, 3);
    EXPECT_EQ(plain[1]->name, "x\"\"}{\"\"level\"\":\"\"99\\");
}

}  // namespace
}  // namespace Game::Config

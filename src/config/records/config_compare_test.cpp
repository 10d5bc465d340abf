/*
 * Checks the record comparers by sorting small tables and then searching them with probe records
 * that carry just a key. One comparer picks a member by its name, the other orders by GetValue and
 * gets its probes from a searcher object. A search is valid only on rows sorted with the same
 * comparer, so each test sorts first. The failure cases check the kind of exception, and the last
 * test checks an interface that tables implement.
 */
#include "config/records/config_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/config_key_compare_using_key_value.h"
#include "config/records/config_primarykey_compare.h"
#include "config/records/data_table_config_impl.h"

namespace comparetest {

// Each member covers one comparison case: a plain key, an optional that may be absent, a text, a
// list, and a type without an order.
struct Row {
    int32_t id = 0;
    std::optional<int32_t> rank;
    std::string name;
    std::vector<int32_t> values;
    // Has equality but no ordering operator, so comparing two of them reaches the InvalidCast
    // branch of CompareKeyValues.
    struct Opaque {
        int32_t v = 0;
        bool operator==(const Opaque&) const = default;
    };
    Opaque opaque;
    int32_t KeyToSearch() const { return id; }
};
constexpr auto RecordFieldsOf(const Row::Opaque*) {
    using PlatformRecordSelf [[maybe_unused]] = Row::Opaque;
    return std::make_tuple(FIELD(v));
}
RECORD_FIELDS(Row, FIELD(id), FIELD(rank), FIELD(name), FIELD(values), FIELD(opaque))

struct Valued : Game::Config::IRecordKeyValue<std::string> {
    std::string code;
    std::string GetValue() const override { return code; }
};
// Builds the probe for a key: a record with just code set, which is all GetValue reads.
struct ValuedSearcher : Game::Config::IRecordSearcher<Valued, std::string> {
    Valued GetKey(const std::string& key) const override {
        Valued v;
        v.code = key;
        return v;
    }
};

}  // namespace comparetest

namespace Game::Config {
namespace {

using comparetest::Row;

Row MakeRow(int32_t id, std::optional<int32_t> rank, std::string name) {
    Row r;
    r.id = id;
    r.rank = rank;
    r.name = std::move(name);
    return r;
}

std::vector<int32_t> Ids(const std::vector<Row>& rows) {
    std::vector<int32_t> ids;
    for (const auto& r : rows) ids.push_back(r.id);
    return ids;
}

TEST(ConfigCompareTest, AMemberComparerSortsAbsentFirstAndFindsByAProbe) {
    std::vector<Row> rows = {MakeRow(1, 5, "c"), MakeRow(2, std::nullopt, "a"), MakeRow(3, 2, "b"),
                             MakeRow(4, std::nullopt, "d")};
    ConfigPrimarykeyCompare<Row> byRank("rank");
    EXPECT_EQ(byRank.keyField, "rank");
    // Ranks 5, none, 2, none for ids 1 to 4 sort to 2, 4, 3, 1. Ids 2 and 4 tie as absent, so the
    // sort has to be stable for their order to be certain.
    std::stable_sort(rows.begin(), rows.end(), byRank);
    EXPECT_EQ(Ids(rows), (std::vector<int32_t>{2, 4, 3, 1}));
    EXPECT_EQ(byRank.Compare(rows[0], rows[1]), 0);  // both absent
    EXPECT_EQ(byRank.Compare(rows[1], rows[2]), -1);
    EXPECT_EQ(byRank.Compare(rows[3], rows[0]), 1);

    ConfigPrimarykeyCompare<Row> byName("name");
    std::sort(rows.begin(), rows.end(), byName);
    // The key is wrapped in a std::any, which keeps the exact type, so a bare literal would arrive
    // as a character pointer and not as a std::string.
    const Row probe = byName.SetkeySearch(std::string("c"));
    EXPECT_EQ(probe.name, "c");
    EXPECT_EQ(probe.id, 0);  // the probe carries the key only
    // By name the ids now run 2, 3, 1, 4, so the probe "c" lands on the row with id 1.
    auto found = std::lower_bound(rows.begin(), rows.end(), probe, byName);
    ASSERT_NE(found, rows.end());
    EXPECT_EQ(found->id, 1);

    // Lists order as sequences.
    rows[0].values = {1, 2};
    // {1} is a prefix of {1, 2}, and the shorter list sorts first.
    rows[1].values = {1};
    EXPECT_EQ(ConfigPrimarykeyCompare<Row>("values").Compare(rows[0], rows[1]), 1);
}

TEST(ConfigCompareTest, AnUnknownMemberAWrongKeyTypeAndAnUnorderedMemberFail) {
    // Returns General when nothing is thrown, so a call that wrongly succeeds fails the
    // expectation, which names another kind.
    auto kindOf = [](auto&& f) {
        try {
            f();
        } catch (const platform::Exception& e) {
            return e.Kind();
        }
        return platform::ExceptionKind::General;
    };
    // A misspelt member is refused on construction, before anything is compared.
    EXPECT_EQ(kindOf([] { ConfigPrimarykeyCompare<Row>("rnak"); }), platform::ExceptionKind::Argument);
    ConfigPrimarykeyCompare<Row> byId("id");
    // The text "1" is not converted to the integer key; the int32_t on the next line is accepted.
    EXPECT_EQ(kindOf([&] { byId.SetkeySearch(std::string("1")); }), platform::ExceptionKind::InvalidCast);
    EXPECT_EQ(byId.SetkeySearch(int32_t{7}).id, 7);
    // Constructing this comparer is expected to succeed; the missing order shows up only when two
    // records are compared, even equal ones.
    ConfigPrimarykeyCompare<Row> byOpaque("opaque");
    EXPECT_EQ(kindOf([&] { byOpaque.Compare(Row{}, Row{}); }), platform::ExceptionKind::InvalidCast);
}

TEST(ConfigCompareTest, AKeyValueComparerOrdersByGetValueAndProbesThroughItsSearcher) {
    using comparetest::Valued;
    ConfigKeyCompareUsingKeyValue<Valued, std::string> compare(
        std::make_shared<comparetest::ValuedSearcher>());
    std::vector<Valued> rows(3);
    rows[0].code = "b";
    rows[1].code = "c";
    rows[2].code = "a";
    std::sort(rows.begin(), rows.end(), compare);
    EXPECT_EQ(rows[0].code, "a");
    // Sorted, the codes are a, b, c, so this compares "c" with "b".
    EXPECT_EQ(compare.Compare(rows[2], rows[1]), 1);
    auto found = std::lower_bound(rows.begin(), rows.end(), compare.SetkeySearch(std::string("b")), compare);
    EXPECT_EQ(found - rows.begin(), 1);
    // An int where the key type is std::string.
    EXPECT_THROW(compare.SetkeySearch(1), platform::Exception);
}

TEST(ConfigCompareTest, EveryTableIsAMultipleRecordConfig) {
    struct Table final : DataTableConfig<int32_t, Row> {};
    Table table;
    // Going through the base reference makes the dynamic_cast a real run-time check of the table
    // object, not a conversion settled by its static type.
    DataTableConfigOrigin& origin = table;
    EXPECT_NE(dynamic_cast<IMultipleRecordConfig*>(&origin), nullptr);
}

}  // namespace
}  // namespace Game::Config

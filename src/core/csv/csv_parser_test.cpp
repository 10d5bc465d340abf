/*
 * The tests follow CSV text into a grid and back out. Literal texts go through CSVParser for
 * lines, cells and quoting, and through DataTableMetadata for records, JSON and CSV; EscapedBytes
 * is tested apart from both. Expected line numbers count the lines of the literal, dropped ones
 * included, so adding a line to a literal shifts them.
 */
#include "core/csv/csv_parser.h"

#include <gtest/gtest.h>

#include "core/csv/data_table_metadata.h"
#include "core/csv/escaped_bytes.h"

namespace Quendar::Core::Scripts::Utility::CSV {
namespace {

using Cells = std::vector<std::string>;

TEST(CsvParserTest, SplitsLinesIntoCells) {
    struct Case {
        std::string line;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {"a,b,c", {"a", "b", "c"}},
        {"\"Hook, big\",2", {"Hook, big", "2"}},            // a quoted comma is one cell
        {"a,,b", {"a", "", "b"}},                           // adjacent commas: an empty cell
        {"a,b,", {"a", "b"}},                               // a trailing comma adds no cell
        {",a", {"", "a"}},                                  // a leading comma: empty first cell
        {"\"say \"\"hi\"\"\",x", {"say \"\"hi\"\"", "x"}},  // doubled quotes stay doubled
        {"\"\",x", {"\"\"", "x"}},                          // "" is two characters
        {"a,b\r", {"a", "b", ""}},                          // a left-over CR adds an empty cell
        {"C:\\new\\t,\\\"", {"C:\\new\\t", "\\\""}},        // a backslash is ordinary
        {" padded ,x", {" padded ", "x"}},                  // cells are not trimmed
        {"\"unclosed,x", {"\"unclosed", "x"}},
        {"\"#x\",1", {"#x", "1"}},
    };
    for (const auto& c : cases) {
        auto result = CSVParser::GetCsvMatch(c.line);
        ASSERT_FALSE(result.IsErr()) << c.line;
        EXPECT_EQ(result.Value, c.cells) << c.line;
    }
    // Lines without a cell are errors rather than empty successes, even when they hold commas.
    for (std::string dropped : {"# comment", "", ", ,,", "   "})
        EXPECT_TRUE(CSVParser::GetCsvMatch(dropped).IsErr()) << dropped;
}

TEST(CsvParserTest, ChopKeepsLineNumbersOfKeptRows) {
    auto rows = CSVParser::ChopRows("id,name\n# note\n1,a\n,,\n2,b");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Line, 3);
    EXPECT_EQ(rows[2].Line, 5);
    EXPECT_EQ(rows[2].Cells, (Cells{"2", "b"}));
}

TEST(CsvParserTest, QuotesOnlyCellsThatNeedIt) {
    EXPECT_EQ(CSVParser::QuoteCell("plain"), "plain");
    EXPECT_EQ(CSVParser::QuoteCell("a,b"), "\"a,b\"");
    EXPECT_EQ(CSVParser::QuoteCell("#x"), "\"#x\"");
    EXPECT_EQ(CSVParser::QuoteCell(" x"), "\" x\"");
    EXPECT_EQ(CSVParser::QuoteCell("say \"hi\""), "say \"hi\"");  // read back alike unquoted
    // The text begins with a quote and holds a comma, so it is wrapped and its inner quotes are
    // doubled: "q",r becomes """q"",r".
    EXPECT_EQ(CSVParser::QuoteCell("\"q\",r"), "\"\"\"q\"\",r\"");
    EXPECT_EQ(CSVParser::QuoteCell("C:\\x,y"), "\"C:\\x,y\"");
}

TEST(DataTableMetadataTest, HeaderLayoutGroupsContinuationRows) {
    DataTableMetadata grid({"id", "name"}, true);
    ASSERT_FALSE(grid.GetDatableMetadata("id,name,unused\n1,a,z\n,b\n\"#c\",x\n2,c\n# gone\n").IsErr());
    ASSERT_EQ(grid.DataTable.size(), 2u);
    const auto& first = grid.DataTable[0];
    ASSERT_EQ(first.size(), 2u);  // the unmapped column is read past, and listed
    EXPECT_EQ(grid.UnknownColumns, (std::vector<DataTableMetadata::UnknownColumn>{{3, "unused"}}));
    EXPECT_EQ(first[0].Data, (Cells{"1"}));
    EXPECT_EQ(first[1].Data, (Cells{"a", "b", "x"}));
    EXPECT_EQ(first[1].Lines, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(first[1].Column, 2);
    EXPECT_EQ(grid.DataTable[1][1].Data, (Cells{"c"}));
    EXPECT_EQ(grid.RecordLines, (std::vector<int32_t>{2, 5}));

    auto json = grid.ToJson();
    ASSERT_FALSE(json.IsErr());
    // Only the first value of a column reaches JSON, so b and x are absent.
    EXPECT_EQ(json.Value, R"([{"id":"1","name":"a"},{"id":"2","name":"c"}])");
}

TEST(EscapedBytesTest, WritesControlBytesAsEscapesAndKeepsTheRest) {
    // The explicit length of 13 bytes carries the string past its NUL.
    EXPECT_EQ(EscapedBytes(std::string("a\0b\n\r\t\x1f\x7f \xC3\xA9\\n", 13)),
              "a\\x00b\\n\\r\\t\\x1f\\x7f \xC3\xA9\\n");
    EXPECT_EQ(EscapedBytes(""), "");
}

TEST(DataTableMetadataTest, TextWithoutHeaderOrRecordsFails) {
    DataTableMetadata grid({"id"}, true);
    EXPECT_TRUE(grid.GetDatableMetadata("").IsErr());
    EXPECT_TRUE(grid.GetDatableMetadata("# only\n,,\n").IsErr());
    // A header without records succeeds with an empty grid; it is the writers that then refuse it.
    ASSERT_FALSE(grid.GetDatableMetadata("id\n").IsErr());
    EXPECT_TRUE(grid.DataTable.empty());
    EXPECT_TRUE(grid.ToJson().IsErr());
    EXPECT_TRUE(grid.ToCsv().IsErr());
}

TEST(DataTableMetadataTest, JsonFromCellsIsEscapedByTheLibrary) {
    DataTableMetadata grid({"id", "name"}, true);
    // Pasted in raw, the cell would close its string and add a level member, and its last
    // backslash would escape the closing quote.
    ASSERT_FALSE(grid.GetDatableMetadata("id,name\n1,x\"}{\"level\":\"99\\\n").IsErr());
    auto parsed = nlohmann::json::parse(grid.ToJson().Value);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].size(), 2u);  // no member was added by the cell
    EXPECT_EQ(parsed[0]["name"], "x\"}{\"level\":\"99\\");
}

TEST(DataTableMetadataTest, JsonOfACellThatIsNotUtf8IsAnError) {
    DataTableMetadata grid({"id", "name"}, true);
    // The byte C3 opens a two-byte UTF-8 sequence that the line end cuts short.
    ASSERT_FALSE(grid.GetDatableMetadata("id,name\n1,ok\n2,Kim\xC3\n").IsErr());
    Result<std::string> json;
    ASSERT_NO_THROW(json = grid.ToJson());
    ASSERT_TRUE(json.IsErr());
    EXPECT_EQ(json.Message, "The cell of column name on line 3 is not valid UTF-8");
}

TEST(DataTableMetadataTest, ToCsvSpreadsListsOverRows) {
    DataTableMetadata grid({"id", "level", "values"}, true);
    grid.DataTable = {{{0, "id", {"1"}}, {1, "level", {" 3 "}}, {2, "values", {"1", "2"}}},
                      {{0, "id", {"2"}}, {1, "level", {"4"}}, {2, "values", {""}}},
                      {{0, "id", {}}, {1, "level", {}}, {2, "values", {}}}};
    auto csv = grid.ToCsv();
    ASSERT_FALSE(csv.IsErr());
    // Record 1 takes two lines for its two values, the second padded to ,,2; record 2 loses the
    // comma before its empty value; record 3 has no values and writes no line.
    EXPECT_EQ(csv.Value, "id,level,values\n1,3,1\n,,2\n2,4");
}

}  // namespace
}  // namespace Quendar::Core::Scripts::Utility::CSV

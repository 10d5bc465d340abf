/*
 * Checks the amount array on a two-value enumeration, so the first index outside it is 2. Reading
 * and writing go through a small record with one member, because a failed read is handled per
 * member: the record still loads and the report counts the error. The last test works on the cells
 * directly and checks their limits and their exceptions.
 */
#include "meta/economy/enum_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "core/json/json_convert_data.h"
#include "platform/console.h"
#include "platform/exception.h"

namespace Game::RetentionLayer::Economy::GResources::Models {
namespace {

enum class Pair : uint8_t { First = 0, Second = 1 };
ENUM_NAMES(Pair, First, Second)

struct Holder {
    EnumCollection<Pair> cells;
};
RECORD_FIELDS(Holder, FIELD(cells))

struct Read {
    bool ok;
    std::vector<int32_t> values;
    int memberErrors;
};

// Puts the text in as the member's value and returns the success flag, the cells and the error
// count together, so that one table row can check them all.
Read ReadCells(const std::string& cellsJson) {
    Holder holder;
    platform::json::ReadReport report;
    const bool ok = platform::json::FromJson("{\"cells\":" + cellsJson + "}", holder,
                                             platform::json::JsonSettings::Persisted(), &report);
    return {ok, holder.cells.Values(), report.memberErrors};
}

TEST(EnumCollectionTest, ReadingItsThreeForms) {
    struct Row {
        const char* json;
        std::vector<int32_t> values;
        int memberErrors;
        size_t loggedErrors;
    };
    // The bare array and the array inside a string differ on purpose: a third element fails the
    // first and is ignored in the second. The broken string and the plain number both end as zeros
    // with one error, the string through an exception and the number through the reader's own
    // count.
    const std::vector<Row> rows = {
        {"[5]", {5, 0}, 0, 0},
        {"[5,6]", {5, 6}, 0, 0},
        {"[5,6,7]", {0, 0}, 1, 1},  // the member error keeps the constructor's zeros
        {R"("[5,6,7]")", {5, 6}, 0, 0},
        {R"("null")", {0, 0}, 0, 0},
        {"5", {0, 0}, 1, 1},
        {R"({"a":1})", {0, 0}, 1, 1},
        {R"("[1,")", {0, 0}, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        platform::ConsoleCapture capture;
        const auto read = ReadCells(row.json);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.values, row.values);
        EXPECT_EQ(read.memberErrors, row.memberErrors);
        EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), row.loggedErrors);
    }
    platform::ConsoleCapture capture;
    ReadCells("[5,6,7]");
    ASSERT_EQ(capture.Texts(platform::ConsoleLevel::Error).size(), 1u);
    EXPECT_NE(capture.Texts(platform::ConsoleLevel::Error)[0].find(
                  "Too many values in the array for EnumCollection."),
              std::string::npos);
    capture.Clear();
    // The number's text follows the message with no space between them.
    ReadCells("5");
    EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Error),
              std::vector<std::string>{"Expected start of array token.5"});
}

TEST(EnumCollectionTest, WritesAPlainArray) {
    Holder holder;
    holder.cells.Set(Pair::First, 120);
    holder.cells.Set(Pair::Second, 3);
    EXPECT_EQ(platform::json::ToJson(holder, platform::json::JsonSettings::Persisted()),
              R"({"cells":[120,3]})");
}

TEST(EnumCollectionTest, ChangeClampsAtZeroAndSetDoesNot) {
    EnumCollection<Pair> cells;
    EXPECT_EQ(cells.Size(), 2);
    cells.Set(Pair::First, 4);
    {
        // The capture starts after Set, and one line is expected because Change logs once per
        // call.
        platform::ConsoleCapture capture;
        cells.Change(Pair::First, -10);
        EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Log),
                  std::vector<std::string>{"EnumCollection: First changed by -10, new value: 0"});
    }
    EXPECT_EQ(cells.Get(Pair::First), 0);
    cells.Set(Pair::Second, -10);
    EXPECT_EQ(cells.Get(Pair::Second), -10);
    // 2147483000 + 1000 is 2147484000, above the int32 maximum, so the cell stops at 2147483647
    // instead of wrapping to a negative amount.
    cells.Set(Pair::Second, 2147483000);
    cells.Change(Pair::Second, 1000);
    EXPECT_EQ(cells.Get(Pair::Second), 2147483647);
    try {
        (void)cells.Get(2);
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
        EXPECT_EQ(std::string(e.what()), "Index 2 is out of range.");
    }
    // The cast is valid because the enumeration has a fixed underlying type, so the value 2
    // reaches the bounds check in Set.
    EXPECT_THROW(cells.Set(static_cast<Pair>(2), 1), platform::Exception);
}

}  // namespace
}  // namespace Game::RetentionLayer::Economy::GResources::Models

/*
 * Checks the converters whose cells hold several elements: plain lists, key-to-count maps and
 * repeated item ids. Between them they fix which irregular elements fail, which are skipped and
 * which are kept, because the converters deliberately differ there. Failures are compared by
 * exception kind, and by message where the kind alone does not tell two causes apart.
 */
#include "config/converters/list_converters.h"

#include <gtest/gtest.h>

#include "config/cells/testing/cell_test_support.h"
#include "config/converters/dictionary_csv_converter.h"
#include "config/converters/item_id_with_amount_csv_converter.h"

namespace Game::Configurations::Converter {
namespace {

using platform::ExceptionKind;
using Testing::FailureOf;

TEST(IntegerListCsvConverter, Integers) {
    // Spaces around a number and a leading sign are accepted.
    EXPECT_EQ(IntegerListCsvConverter::Parse("1; -2 ;+3"), (std::vector<int32_t>{1, -2, 3}));
    EXPECT_TRUE(IntegerListCsvConverter::Parse("").empty());
    // The last text is one above the largest int32_t. It shares the Format kind with malformed
    // numbers, so only the message below shows that it was an overflow.
    for (std::string bad : {"1;", "1;;2", "1.5", "a", "2147483648"})
        EXPECT_EQ(FailureOf([&] { IntegerListCsvConverter::Parse(bad); }).kind, ExceptionKind::Format) << bad;
    EXPECT_EQ(FailureOf([] { IntegerListCsvConverter::Parse("2147483648"); }).message,
              "Value was either too large or too small for an Int32.");
    EXPECT_EQ(IntegerListCsvConverter::WriteCell({1}), std::nullopt);
}

TEST(FloatListCsvConverter, IntegersKeptAsFloats) {
    EXPECT_EQ(FloatListCsvConverter::Parse("1;2"), (std::vector<float>{1, 2}));
    EXPECT_EQ(FailureOf([] { FloatListCsvConverter::Parse("0.5"); }).message,
              "The input string '0.5' was not in a correct format.");
}

TEST(StringListCsvConverter, KeepsEveryElement) {
    EXPECT_EQ(StringListCsvConverter::Parse("a;;b"), (std::vector<std::string>{"a", "", "b"}));
    // Nothing is trimmed or unescaped: the leading space and the backslash stay, and the trailing
    // ';' yields a final empty string.
    EXPECT_EQ(StringListCsvConverter::Parse(" a;b\\c;"), (std::vector<std::string>{" a", "b\\c", ""}));
    EXPECT_TRUE(StringListCsvConverter::Parse("").empty());
}

TEST(BuffCsvConverter, KeysWithCounts) {
    using Map = std::map<int32_t, int32_t>;
    // A key without a count gets 1.
    EXPECT_EQ(BuffCsvConverter::Parse("201;202~3"), (Map{{201, 1}, {202, 3}}));
    // The first entry for a key wins, so the later 5 is ignored.
    EXPECT_EQ(BuffCsvConverter::Parse("201;201~5"), (Map{{201, 1}}));
    // An element with three fields is skipped without a failure, whereas an empty key or a bad
    // count below raises.
    EXPECT_EQ(BuffCsvConverter::Parse("201~1~2"), Map{});
    EXPECT_EQ(BuffCsvConverter::Parse(""), Map{});
    EXPECT_EQ(FailureOf([] { BuffCsvConverter::Parse("201;"); }).kind, ExceptionKind::Format);
    EXPECT_EQ(FailureOf([] { BuffCsvConverter::Parse("201~x"); }).kind, ExceptionKind::Format);
    // The generic converter's default value is the type's zero.
    EXPECT_EQ((DictionaryCsvConverter<int32_t, float>::Parse("7")), (std::map<int32_t, float>{{7, 0.0f}}));
    EXPECT_EQ((DictionaryCsvConverter<std::string, float>::Parse("a~1.5")),
              (std::map<std::string, float>{{"a", 1.5f}}));
}

TEST(ItemIdWithAmountCsvConverter, RepeatsIdsAndWritesRuns) {
    EXPECT_EQ(ItemIdWithAmountCsvConverter::Parse("1001~2;1002~1"),
              (std::vector<Id>{Id(1001), Id(1001), Id(1002)}));
    EXPECT_EQ(ItemIdWithAmountCsvConverter::Parse("1001~0;1002~-1"), std::vector<Id>{});
    EXPECT_EQ(FailureOf([] { ItemIdWithAmountCsvConverter::Parse("1001"); }).kind,
              ExceptionKind::IndexOutOfRange);
    EXPECT_EQ(FailureOf([] { ItemIdWithAmountCsvConverter::Parse("1001~x"); }).kind, ExceptionKind::Format);
    // Only neighbours are merged: the last 1001 stays a run of its own, so reading the text back
    // restores the order.
    EXPECT_EQ(ItemIdWithAmountCsvConverter::WriteCell({Id(1001), Id(1001), Id(1002), Id(1001)}),
              "1001~2;1002~1;1001~1");
    EXPECT_EQ(ItemIdWithAmountCsvConverter::WriteCell({Id(1001, 2)}), std::nullopt);
}

}  // namespace
}  // namespace Game::Configurations::Converter

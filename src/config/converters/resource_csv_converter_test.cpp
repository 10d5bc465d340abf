/*
 * Checks the resource cell in both directions and the list built on it. Each good cell is parsed,
 * written and parsed again, which proves that the written form loses nothing even where it differs
 * from the authored text. The failure cases fix the exception kind for each malformed part, and
 * the list test covers the text form and the JSON array form side by side.
 */
#include "config/converters/resource_csv_converter.h"

#include <gtest/gtest.h>

#include "config/cells/testing/cell_test_support.h"
#include "platform/json/json.h"

namespace Game::Configurations::Converter {
namespace {

using platform::ExceptionKind;
using Testing::FailureOf;

// Resource equality is by kind only; these tests compare the amount as well.
void ExpectSame(const Resource& actual, const Resource& expected, const std::string& text) {
    EXPECT_EQ(actual.type, expected.type) << text;
    EXPECT_EQ(actual.id, expected.id) << text;
    EXPECT_EQ(actual.amount, expected.amount) << text;
}

TEST(ResourceCsvConverter, ReadsCellsAndWritesThemBack) {
    // The written text is listed separately because it is normalised: spaces around numbers
    // disappear, and the empty cell comes back as Free spelled out, "0~-1~0".
    struct Case {
        std::string text;
        Resource expected;
        std::string written;
    } cases[] = {
        {"0~1~100", {ResourceType::Currency, Id(1), 100}, "0~1~100"},
        {"1002~1001~2~3", {ResourceType::ItemWithConfigId, Id(1001, 2), 3}, "1002~1001~2~3"},
        {"", Resource::Free, "0~-1~0"},
        {"100~3001~-1~-5", {ResourceType::Equipment, Id(3001, -1), -5}, "100~3001~-1~-5"},
        {" 4 ~0~0~1~ 2", {ResourceType::Gacha, Id{0, 0, 1}, 2}, "4~0~0~1~2"},
    };
    for (const auto& c : cases) {
        Resource r = ResourceCsvConverter::Parse(c.text);
        ExpectSame(r, c.expected, c.text);
        EXPECT_EQ(ResourceCsvConverter::ToString(r), c.written);
        // Reads the normalised text again and compares it with the first result, not with the
        // table, to close the round trip.
        ExpectSame(ResourceCsvConverter::Parse(c.written), r, c.written);
    }
}

TEST(ResourceCsvConverter, Failures) {
    // Each text breaks one part. In "0~1~~2" the id is everything between the outer fields, "1~",
    // and its empty second element is what fails; "5" has a valid type and nothing after it.
    struct Case {
        std::string text;
        ExceptionKind kind;
    } cases[] = {
        {"0~100", ExceptionKind::Format},       // the empty id
        {"5", ExceptionKind::IndexOutOfRange},  // one field
        {"x~1~2", ExceptionKind::Format},      {"0~1~", ExceptionKind::Format},
        {"0~1~~2", ExceptionKind::Format},     {"0~1~99999999999", ExceptionKind::Format},  // overflow
    };
    for (const auto& c : cases) {
        auto f = FailureOf([&] { ResourceCsvConverter::Parse(c.text); });
        EXPECT_TRUE(f.failed) << c.text;
        EXPECT_EQ(f.kind, c.kind) << c.text << ": " << f.message;
    }
    EXPECT_EQ(FailureOf([] { ResourceCsvConverter::Parse("0~x~1"); }).message,
              "The input string 'x' was not in a correct format.");
}

TEST(ResourceListCsvConverter, ReadsTextsAndArraysAndWritesOneText) {
    // The doubled ';' makes an empty element, which a list text skips, so two resources remain.
    auto list = ResourceListCsvConverter::Parse("0~1~100;;4~2~1");
    ASSERT_EQ(list.size(), 2u);
    ExpectSame(list[0], {ResourceType::Currency, Id(1), 100}, "first");
    ExpectSame(list[1], {ResourceType::Gacha, Id(2), 1}, "second");
    EXPECT_TRUE(ResourceListCsvConverter::Parse("").empty());

    auto settings = platform::json::JsonSettings::Persisted();
    platform::json::ReadContext ctx(settings);
    std::vector<Resource> fromArray;
    // Four elements give three resources: the number 7 is neither text nor object and is passed
    // over, while the empty text counts as Free, unlike an empty element in the text form.
    ResourceListCsvConverter::Read(platform::json::Json::parse(R"(["0~1~100", 7, "6~0~2", ""])"), fromArray,
                                   ctx);
    ASSERT_EQ(fromArray.size(), 3u);
    ExpectSame(fromArray[1], {ResourceType::Consumable, Id(0), 2}, "array");
    ExpectSame(fromArray[2], Resource::Free, "empty text");

    std::vector<Resource> two{{ResourceType::Currency, Id(1), 100}, {ResourceType::Consumable, Id(0), 2}};
    EXPECT_EQ(ResourceListCsvConverter::WriteCell(two), "0~1~100;6~0~2");
    EXPECT_EQ(ResourceListCsvConverter::WriteCell({}), "");
}

}  // namespace
}  // namespace Game::Configurations::Converter

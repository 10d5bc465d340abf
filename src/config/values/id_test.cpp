/*
 * Tests Id through its text form, ordering, hashing, copying and moving, and JSON. Several cases
 * use four or five elements on purpose, because ids longer than three take the heap path. Failures
 * are captured with FailureOf and compared by kind or message.
 */
#include "config/values/id.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "config/cells/testing/cell_test_support.h"
#include "platform/json/json.h"

namespace Game {
namespace {

using Configurations::Converter::Testing::FailureOf;
using platform::ExceptionKind;

// Writing normalizes what parsing tolerates: " 7" comes back as "7", and "+2" as "2". The
// five-element case also covers the vector branch of Parse.
TEST(Id, ParsesAndWritesItsTextForm) {
    struct Case {
        std::string text;
        Id expected;
        std::string written;
    } cases[] = {
        {"1001~2", Id(1001, 2), "1001~2"},
        {"7", Id(7), "7"},
        {" 7", Id(7), "7"},
        {"0~1~0", Id{0, 1, 0}, "0~1~0"},
        {"-1~+2~3~4~5", Id{-1, 2, 3, 4, 5}, "-1~2~3~4~5"},
    };
    for (const auto& c : cases) {
        Id id = Id::Parse(c.text);
        EXPECT_EQ(id, c.expected) << c.text;
        EXPECT_EQ(id.ToString(), c.written);
    }
    EXPECT_EQ(Id::Parse("1001~2").MainId(), 1001);
    EXPECT_EQ(Id().ToString(), "");
    EXPECT_EQ(Id::Invalid, Id(-1));
    // The empty text, "1~" and "1~~2" fail because an empty part is kept and parsed, not skipped.
    for (std::string bad : {"", "1~", "1~~2", "a", "1.5", "4294967296"})
        EXPECT_EQ(FailureOf([&] { Id::Parse(bad); }).kind, ExceptionKind::Format) << bad;
    EXPECT_EQ(FailureOf([] { (void)Id().MainId(); }).kind, ExceptionKind::IndexOutOfRange);
}

TEST(Id, OrdersByLengthThenElements) {
    // Ascending.
    const Id sorted[] = {Id(), Id(-5), Id(5), Id(1, 1), Id(1, 2), Id(1, 3), Id{1, 2, 0}, Id{0, 0, 0, 0}};
    // Compares all 64 pairs of the eight ids, so each order is checked in both directions and each
    // id against itself.
    for (size_t i = 0; i < std::size(sorted); ++i)
        for (size_t j = 0; j < std::size(sorted); ++j) {
            int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(sorted[i].CompareTo(sorted[j]), expected)
                << sorted[i].ToString() << " vs " << sorted[j].ToString();
            EXPECT_EQ(sorted[i] < sorted[j], i < j);
            EXPECT_EQ(sorted[i] == sorted[j], i == j);
        }
    // A null pointer counts as smaller than an existing id.
    EXPECT_EQ(Id(1).CompareTo(nullptr), 1);
    // A trailing zero is an element of its own, so lengths 2 and 3 differ.
    EXPECT_NE(Id(1, 2), (Id{1, 2, 0}));
    EXPECT_EQ(Id(1001), Id::Parse("1001"));
}

TEST(Id, HashesAgreeWithEqualityAndCopiesKeepLongIds) {
    std::unordered_set<Id> set{Id(1, 2), Id::Parse("1~2"), Id{1, 2, 3, 4}, Id{1, 2, 3, 4}};
    // Four insertions leave two entries: [1, 2] built two ways and [1, 2, 3, 4] given twice.
    EXPECT_EQ(set.size(), 2u);
    Id longId{1, 2, 3, 4, 5};
    Id copy = longId;
    // Hands over the heap array; copy is left empty and isn't read again.
    Id moved = std::move(copy);
    Id assigned(9);
    assigned = moved;
    Id& alias = assigned;  // through a reference: a plain self-assignment is refused by clang
    assigned = alias;
    EXPECT_EQ(assigned, longId);
    // Assigning a one-element id over a five-element one switches the storage from heap to inline.
    assigned = Id(3);
    EXPECT_EQ(assigned.ToString(), "3");
    // The assignment from moved was a copy, so moved still owns its five elements.
    EXPECT_EQ(moved.size(), 5u);
}

TEST(Id, JsonIsTheCellText) {
    auto settings = platform::json::JsonSettings::Persisted();
    std::vector<Id> ids{Id(1001, 2), Id()};
    EXPECT_EQ(platform::json::ToJson(ids, settings), R"(["1001~2",""])");
    std::vector<Id> back;
    // Mixes string and number tokens: 7 arrives through ReadToken, "3" as cell text, and both
    // become one-element ids.
    ASSERT_TRUE(platform::json::FromJson(R"(["1001~2", 7, "3"])", back, settings));
    EXPECT_EQ(back, (std::vector<Id>{Id(1001, 2), Id(7), Id(3)}));

    platform::json::ReadContext ctx(settings);
    Id id;
    auto f = FailureOf([&] { platform::json::ReadValue(platform::json::Json(), id, ctx); });
    // Finding the text at position 0 is a prefix check, so anything the reader appends after the
    // message is accepted.
    EXPECT_EQ(f.message.rfind("Unexpected token Null when parsing Id.", 0), 0u) << f.message;
    f = FailureOf([&] { platform::json::ReadValue(platform::json::Json("1~x"), id, ctx); });
    EXPECT_EQ(f.message.rfind("The input string 'x' was not in a correct format.", 0), 0u) << f.message;
}

}  // namespace
}  // namespace Game

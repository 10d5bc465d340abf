/*
 * Pins down how cells of ';'-separated flag names become one combined enum value, and which of
 * those values are written back as names. The converters differ in letter case, in whether they
 * write at all, and in what an unknown name does: the flag converters raise, while the array
 * converter drops the element. Most cases call Parse directly; those that start from a JSON number
 * or a cell go through Read or ReadCell with a context. FailureOf runs a lambda and returns its
 * failure, so kind and message can be compared.
 */
#include "config/converters/flag_list_converters.h"

#include <gtest/gtest.h>

#include "config/cells/testing/cell_test_support.h"
#include "config/types/stage_event_type.h"

namespace Game::Configurations::Converter {
namespace {

using Testing::FailureOf;

TEST(CategoryListToFlagCsvConverter, NamesInAnyCaseOrNumbers) {
    // Elements are or-ed, not added: "4;Starter" is 4 | 1 = 5, and "Talent;Talent" stays at 16384
    // instead of doubling.
    struct Case {
        std::string text;
        int32_t expected;
    } cases[] = {
        {"", 0}, {"Starter;strength", 3}, {"4;Starter", 5}, {"ALL", 32767}, {"Talent;Talent", 16384}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::EnumToInt(CategoryListToFlagCsvConverter::Parse(c.text)), c.expected) << c.text;
    // A trailing ';' leaves an empty last element, which fails, and the space after ';' counts as
    // part of the name.
    for (std::string bad : {"Starter;", "Starter; Strength", "Nope"}) {
        auto f = FailureOf([&] { CategoryListToFlagCsvConverter::Parse(bad); });
        EXPECT_EQ(f.kind, platform::ExceptionKind::Argument) << bad;
    }
    EXPECT_EQ(FailureOf([] { CategoryListToFlagCsvConverter::Parse("Starter; Strength"); }).message,
              "Requested value ' Strength' was not found in Categories.");
    // Nullopt, not a failure, is how a converter declines the text form, even for a value that has
    // a name.
    EXPECT_EQ(CategoryListToFlagCsvConverter::WriteCell(Categories::Starter), std::nullopt);
}

TEST(ClassTypeCsvConverter, ExactNamesOrNumbers) {
    EXPECT_EQ(ClassTypeCsvConverter::Parse("8"), ClassType::Warrior);
    EXPECT_EQ(ClassTypeCsvConverter::Parse("Warrior;Mage"), ClassType::Warrior | ClassType::Mage);
    EXPECT_EQ(ClassTypeCsvConverter::Parse(""), ClassType::None);
    EXPECT_EQ(FailureOf([] { ClassTypeCsvConverter::Parse("warrior"); }).message,
              "Requested value 'warrior' was not found in ClassType.");
    EXPECT_TRUE(FailureOf([] { ClassTypeCsvConverter::Parse("Warrior;"); }).failed);

    // Declines to write; the number it is then written as reads back.
    auto settings = platform::json::JsonSettings::Persisted();
    platform::json::ReadContext ctx(settings);
    ClassType fromNumber = ClassType::None;
    // 24 is 8 | 16, Warrior with Mage, so the number form carries a combination just as
    // "Warrior;Mage" does.
    ClassTypeCsvConverter::Read(platform::json::Json(24), fromNumber, ctx);
    EXPECT_EQ(fromNumber, ClassType::Warrior | ClassType::Mage);
    std::optional<ClassType> optional;
    ClassTypeCsvConverter::ReadCell("Rogue", optional, ctx);
    EXPECT_EQ(optional, ClassType::Rogue);
}

TEST(ItemTagListToFlagCsvConverter, ReadsAnyCaseAndWritesNames) {
    EXPECT_EQ(ItemTagListToFlagCsvConverter::Parse("attack;Sword"),
              ItemEntityTag::Attack | ItemEntityTag::Sword);
    EXPECT_EQ(ItemTagListToFlagCsvConverter::Parse(""), ItemEntityTag::None);
    EXPECT_TRUE(FailureOf([] { ItemTagListToFlagCsvConverter::Parse("Spoon"); }).failed);
    EXPECT_EQ(ItemTagListToFlagCsvConverter::WriteCell(ItemEntityTag::Attack | ItemEntityTag::Axe),
              "Attack;Axe");
    // No flags give the empty text and not "None", matching the empty cell that Parse reads as
    // None.
    EXPECT_EQ(ItemTagListToFlagCsvConverter::WriteCell(ItemEntityTag::None), "");
    EXPECT_EQ(ItemTagListToFlagCsvConverter::Parse("Attack;Axe"), ItemEntityTag::Attack | ItemEntityTag::Axe);
}

TEST(PrivilegeTypeListToFlagCsvConverter, NamesInAnyCase) {
    using RetentionLayer::PrivilegeType;
    EXPECT_EQ(PrivilegeTypeListToFlagCsvConverter::Parse("adfree;X3"),
              PrivilegeType::AdFree | PrivilegeType::X3);
    EXPECT_EQ(PrivilegeTypeListToFlagCsvConverter::Parse(""), PrivilegeType::None);
    EXPECT_EQ(FailureOf([] { PrivilegeTypeListToFlagCsvConverter::Parse("Gold"); }).kind,
              platform::ExceptionKind::Argument);
}

TEST(ArrayFlagCsvConverter, SkipsEmptyAndUnknownElements) {
    using C = ArrayFlagCsvConverter<FortuneType>;
    // Two of the four elements survive, so the list can be shorter than the cell and positions in
    // it do not match positions in the text.
    EXPECT_EQ(C::Parse("Bad;;Lucky;nonsense"), (std::vector{FortuneType::Bad, FortuneType::Lucky}));
    // Spaces around an element are ignored here and 2 is the number of Normal; the repeat stays
    // because this is a list, not a set of flags.
    EXPECT_EQ(C::Parse(" Normal ;2"), (std::vector{FortuneType::Normal, FortuneType::Normal}));
    EXPECT_TRUE(C::Parse("").empty());
    EXPECT_EQ(C::WriteCell({FortuneType::Bad, FortuneType::Lucky}), "Bad;Lucky");
    EXPECT_EQ(C::WriteCell({}), "");

    auto settings = platform::json::JsonSettings::Persisted();
    platform::json::ReadContext ctx(settings);
    std::vector<FortuneType> fromNumber;
    C::Read(platform::json::Json(3), fromNumber, ctx);  // a number token reads as its text
    EXPECT_EQ(fromNumber, std::vector{FortuneType::Lucky});
}

}  // namespace
}  // namespace Game::Configurations::Converter

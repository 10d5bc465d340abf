/*
 * Exercises enum text and parsing on three small enums: a signed flags enum with an alias, a
 * byte-sized plain enum with a shared value, and one with no name table. Tables drive the
 * value-to-text and text-to-value cases for the flags enum. The remaining checks cover member
 * listing, definedness and the flag operators.
 */
#include "platform/enums/enum.h"

#include <gtest/gtest.h>

namespace demo {
// Fighter is Strength | SwordMaster (1 | 2 = 3); All is -1, so it has every bit set and sorts last
// by bits.
enum class Perk : int32_t { None = 0, Strength = 1, SwordMaster = 2, Luck = 4, Fighter = 3, All = -1 };
ENUM_FLAGS(Perk, None, Strength, SwordMaster, Luck, Fighter, All)
ENUM_ALIASES(Perk, (Might, Strength))

enum class Color : uint8_t { Red = 1, Green = 2, Verdant = 2, Blue = 3 };
ENUM_NAMES(Color, Red, Green, Verdant, Blue)

enum class Bare { A, B };
}  // namespace demo

namespace platform {
namespace {
using demo::Color;
using demo::Perk;

TEST(EnumTest, TextOfValues) {
    struct Case {
        Perk value;
        const char* text;
    };
    // For 7, the walk down from the largest value skips All, takes Luck (4), then Fighter (3),
    // leaving nothing for SwordMaster or Strength; names are then written smallest first. For 9,
    // bit 8 remains, so the number is written.
    const Case cases[] = {
        {Perk::None, "None"},
        {Perk::Strength, "Strength"},
        {Perk::Strength | Perk::SwordMaster, "Fighter"},  // a combination with a name of its own
        {Perk::Strength | Perk::Luck, "Strength, Luck"},
        {Perk::SwordMaster | Perk::Luck | Perk::Strength, "Fighter, Luck"},
        {static_cast<Perk>(8), "8"},
        {static_cast<Perk>(9), "9"},  // a bit without a name leaves the number
        {Perk::All, "All"},
    };
    for (const auto& c : cases) EXPECT_EQ(EnumName(c.value), c.text) << c.text;
    EXPECT_EQ(EnumName(Color::Green), "Green");  // the first name of a shared value
    EXPECT_EQ(EnumName(static_cast<Color>(7)), "7");
    EXPECT_EQ(EnumName(demo::Bare::B), "1");
}

TEST(EnumTest, ParseRules) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Perk> expected;
    };
    // A trailing comma leaves an empty last piece, which matches no name and fails the whole text.
    // A leading digit or sign selects number parsing, so 5x fails there.
    const Case cases[] = {
        {"Strength", false, Perk::Strength},
        {"strength", false, std::nullopt},
        {"strength", true, Perk::Strength},
        {"Strength, Luck", false, Perk::Strength | Perk::Luck},
        {" Luck ,Strength ", false, Perk::Strength | Perk::Luck},
        {"5", false, static_cast<Perk>(5)},
        {"-1", false, Perk::All},
        {"+2", false, Perk::SwordMaster},
        {"Might", false, Perk::Strength},
        {"", false, std::nullopt},
        {"Strength,", false, std::nullopt},
        {"Nope", false, std::nullopt},
        {"5x", false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(EnumTryParse<Perk>(c.text, c.ignoreCase), c.expected) << c.text;
    EXPECT_EQ(EnumTryParse<Color>("Verdant"), Color::Green);
    EXPECT_EQ(EnumTryParse<Color>("300"), std::nullopt);  // out of the 8-bit range
    EXPECT_THROW(EnumParse<Color>("Purple"), Exception);
}

TEST(EnumTest, MembersAndFlags) {
    EXPECT_TRUE(EnumIsFlags<Perk>());
    EXPECT_FALSE(EnumIsFlags<Color>());
    // Verdant counts although it shares Green's value: entries are kept per declared member, not
    // per distinct value.
    EXPECT_EQ(EnumEntries<Color>().size(), 4u);
    EXPECT_TRUE(EnumIsDefined(Color::Blue));
    EXPECT_FALSE(EnumIsDefined(static_cast<Color>(9)));
    EXPECT_TRUE(EnumHasFlag(Perk::Fighter, Perk::SwordMaster));
    EXPECT_FALSE(EnumHasFlag(Perk::Fighter, Perk::Luck));
    Perk p = Perk::None;
    p |= Perk::Luck;
    EXPECT_EQ(p & ~Perk::Luck, Perk::None);
}

}  // namespace
}  // namespace platform

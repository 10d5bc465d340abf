/*
 * Fixes the exact text and hash values that the number, string and hash helpers give, mostly
 * through tables that pair an input with its result. The big-number tests cover separate float,
 * uint64_t and uint32_t forms, whose thresholds and decimals differ. The string tests follow the
 * converter's word breaks and the key format of saved records. The hash tests compare typed
 * appends with the same bytes appended one by one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/logging/log_category.h"
#include "core/utilities/big_number_visualizer.h"
#include "core/utilities/fnv_hash.h"
#include "core/utilities/string_utilities.h"

namespace Quendar::Core {
namespace {

TEST(BigNumberVisualizer, ScreenFormTable) {
    struct Case {
        float value;
        int32_t decimals;
        const char* expected;
    };
    // The float form abbreviates from 10000 and moves to the next suffix only when the number
    // before it would reach 10000, hence 1234.5K but 10M. Decimals appear only with a suffix, so
    // 2.9 gives 2, and the sign survives even in -0. One decimal is cut, not rounded: 12399 gives
    // 12.3K. The four-decimal row is not a plain cut, as that would end in 7.
    const Case cases[] = {
        {999, 1, "999"},     {9999, 1, "9999"},       {10000, 1, "10K"},
        {12399, 1, "12.3K"}, {1234567, 1, "1234.5K"}, {10000000, 1, "10M"},
        {12999, 0, "12K"},   {1e20f, 1, "100ab"},     {2.9f, 1, "2"},
        {-15000, 1, "-15K"}, {-1500, 1, "-1500"},     {-0.7f, 1, "-0"},
        {0, 2, "0"},         {12345, 3, "12.345K"},   {123456789.0f, 4, "123.4568M"},
        {3e9f, 1, "3000M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BigNumberVisualizer::Convert(c.value, c.decimals), c.expected) << c.value;
}

TEST(BigNumberVisualizer, IntegerFormsAndSuffixes) {
    EXPECT_EQ(BigNumberVisualizer::Convert(uint64_t{9999}), "9999");
    EXPECT_EQ(BigNumberVisualizer::Convert(uint64_t{12345}), "12.3K");
    EXPECT_EQ(BigNumberVisualizer::Convert(std::numeric_limits<uint64_t>::max()), "18.4ab");
    EXPECT_EQ(BigNumberVisualizer::Convert(uint32_t{999}), "999");
    // The uint32_t form abbreviates from 1000 and shows no decimals, unlike the uint64_t form,
    // which keeps 9999 whole.
    EXPECT_EQ(BigNumberVisualizer::Convert(uint32_t{1999}), "1K");
    EXPECT_EQ(BigNumberVisualizer::Convert(std::numeric_limits<uint32_t>::max()), "4B");

    EXPECT_EQ(BigNumberVisualizer::SuffixOf(15), "aa");
    // Letter pairs start at exponent 15 and advance every 3: (255 - 15) / 3 = 80 = 3 * 26 + 2,
    // which is "dc". The pair "dd" is skipped, so 258 gives "de" and the last exponent, 399, gives
    // "ez".
    EXPECT_EQ(BigNumberVisualizer::SuffixOf(255), "dc");
    EXPECT_EQ(BigNumberVisualizer::SuffixOf(258), "de");
    EXPECT_EQ(BigNumberVisualizer::SuffixOf(399), "ez");
    // Exponents 0 to 399 in steps of 3 make 399 / 3 + 1 = 134 entries.
    EXPECT_EQ(BigNumberVisualizer::PowTenToName().size(), 134u);
    for (const auto& [exp, name] : BigNumberVisualizer::PowTenToName()) EXPECT_NE(name, "dd") << exp;
    EXPECT_THROW(BigNumberVisualizer::SuffixOf(402), platform::Exception);
    // Exponent 30 is well inside the suffix table, so this limit belongs to the float conversion
    // itself.
    EXPECT_THROW(BigNumberVisualizer::Convert(1e30f, 1), platform::Exception);
    EXPECT_THROW(BigNumberVisualizer::Convert(std::numeric_limits<float>::infinity(), 1),
                 platform::Exception);

    const BigNumberVisualizer n(-1234567.0f, 0);
    // The stored value has no sign; ToString puts it back.
    EXPECT_EQ(n.value, 1);
    EXPECT_EQ(n.exp, 6);
    EXPECT_EQ(n.ToString(), "-1M");
    EXPECT_EQ(n.GetExpName(), "M");
}

TEST(StringUtilities, SnakeCaseTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"HelloWorld", "hello_world"},
        {"XMLParser", "xml_parser"},
        {"IOStream", "io_stream"},
        {"Hello World", "hello_world"},
        {"  leading", "leading"},
        {"a  b", "a_b"},
        {"Item2D", "item2_d"},
        {"Snake_Case", "snake_case"},
        {"already_snake", "already_snake"},
        {" ", ""},
        {"ab ", "ab"},
        {"", ""},
        {"ÄpfelÖl", "äpfel_öl"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtilities::ToSnakeCase(in), out) << in;
    EXPECT_EQ(StringUtilities::ToSeparatedCase("HelloWorld", U'-'), "hello-world");
}

TEST(StringUtilities, KeysAndEmptiness) {
    EXPECT_EQ(StringUtilities::ToKey(42), "K_42");
    EXPECT_EQ(StringUtilities::ToKey(1.5f), "K_1.5");
    EXPECT_EQ(StringUtilities::ToKey(std::string("abc")), "K_abc");
    // Enums key by name, as saved records write them; a flags combination by its names.
    EXPECT_EQ(StringUtilities::ToKey(LogCategory::Battle), "K_Battle");
    EXPECT_EQ(StringUtilities::ToKey(LogCategory::Global | LogCategory::Battle), "K_Global, Battle");
    // A bare nullptr picks the pointer overload, and a string literal picks the string_view one.
    EXPECT_TRUE(StringUtilities::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(StringUtilities::IsNullOrEmpty(""));
    EXPECT_FALSE(StringUtilities::IsNullOrEmpty("a"));
}

TEST(FnvHash, PublishedValues) {
    // The one-call form gives 0 for empty text, while appending empty text to a created hash
    // leaves it at Offset.
    EXPECT_EQ(FnvHash::ToHashCode(""), 0);
    FnvHash h = FnvHash::Create();
    h.Append("");
    EXPECT_EQ(h.HashCode, FnvHash::Offset);
    // Published FNV-1a 32-bit vectors: "a" = 0xe40c292c, "foobar" = 0xbf9cf968.
    EXPECT_EQ(static_cast<uint32_t>(FnvHash::ToHashCode("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<uint32_t>(FnvHash::ToHashCode("foobar")), 0xbf9cf968u);

    FnvHash bytes = FnvHash::Create();
    for (uint8_t b : {0x01, 0x00, 0x00, 0x00}) bytes.Append(b);
    FnvHash asInt = FnvHash::Create();
    asInt.Append(int32_t{1});
    EXPECT_EQ(asInt.HashCode, bytes.HashCode);  // least significant byte first

    enum class Small : uint8_t { One = 1 };
    FnvHash asEnum = FnvHash::Create();
    asEnum.Append(Small::One);
    // An enum is hashed as four bytes even when its underlying type is one byte wide, so One
    // matches 01 00 00 00.
    EXPECT_EQ(asEnum.HashCode, bytes.HashCode);
    FnvHash big = FnvHash::Create();
    EXPECT_THROW(big.Append(int64_t{1} << 40), platform::Exception);
}

}  // namespace
}  // namespace Quendar::Core

/*
 * Checks the formatters with small tables of inputs. Index-only texts go through CompositeFormat
 * and also through SmartFormat with no variables, and both must give the same string. Variable
 * names then go through SmartFormat against a PersistentVariables, which also shows when
 * ValueChanged fires.
 */
#include "platform/localization/composite_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/localization/persistent_variables.h"
#include "platform/localization/smart_format.h"

namespace platform {
namespace {

TEST(CompositeFormatTest, PlaceholdersInTheInvariantForm) {
    struct Case {
        const char* format;
        std::vector<FormatArgument> arguments;
        const char* expected;
    };
    // The entry "{{{0}}} and {0}" depends on the walk from left to right: "{{" gives "{", "{0}"
    // gives "x", and the "}}" left over gives "}", so the result is "{x} and x". In "{0,5}" the 7
    // is padded on the left to five characters, while "{1,-3}" pads "ab" on the right to three.
    const std::vector<Case> cases = {
        {"{0:P3}", {0.12345}, "12.345 %"},
        {"{1:0%}", {"x", 0.5}, "50%"},
        {"{0:D3}", {7}, "007"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:00}", {5}, "05"},
        {"{0:P}", {1234.5}, "123,450.00 %"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:F1}", {2.25}, "2.3"},  // half away from zero
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:X}", {255}, "FF"},
        {"{0}", {0.5}, "0.5"},
        {"{0}", {3.0f}, "3"},
        {"{0}", {-12}, "-12"},
        {"[{0,5}|{1,-3}]", {7, "ab"}, "[    7|ab ]"},
        {"{{{0}}} and {0}", {"x"}, "{x} and x"},
        {"Lv.{0}", {12}, "Lv.12"},
        {"no placeholders", {}, "no placeholders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(CompositeFormat(c.format, c.arguments), c.expected);
        EXPECT_EQ(SmartFormat(c.format, c.arguments, nullptr), c.expected);
    }
}

TEST(CompositeFormatTest, BadPlaceholdersAreFormatErrors) {
    const std::vector<FormatArgument> one = {1};
    for (const char* format : {"{1}", "{0", "0}", "{}", "{a}", "{0,x}", "{-1}"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(CompositeFormat(format, one), FormatError);
    }
    // The format part is judged against the type held: the whole number 7 takes D3, but 1.5 is
    // stored as a double and D3 refuses it.
    const std::vector<FormatArgument> real = {1.5};
    EXPECT_THROW(CompositeFormat("{0:D3}", real), FormatError);
    EXPECT_THROW(CompositeFormat("{0:Q}", real), FormatError);
}

TEST(SmartFormatTest, PersistentVariablesByGroupAndName) {
    PersistentVariables variables;
    variables.Set("run", "day", 3);
    variables.Set("player", "name", "Ada");
    const std::vector<FormatArgument> arguments = {0.5};
    std::vector<std::string> used;
    EXPECT_EQ(SmartFormat("{player.name}: day {run.day:00}, {0:0%}", arguments, &variables, &used),
              "Ada: day 03, 50%");
    // Names are listed in the order they are read; the indexed {0:0%} leaves no entry.
    EXPECT_EQ(used, (std::vector<std::string>{"player.name", "run.day"}));
    EXPECT_THROW(SmartFormat("{run.night}", arguments, &variables), FormatError);
    EXPECT_THROW(SmartFormat("{1}", arguments, &variables), FormatError);

    int told = 0;
    auto subscription =
        variables.ValueChanged.Subscribe([&](const std::string&, const std::string&) { ++told; });
    variables.Set("run", "day", 3);  // the same value
    EXPECT_EQ(told, 0);
    variables.Set("run", "day", 4);
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace platform

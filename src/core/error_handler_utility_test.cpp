/*
 * Pins down the result helpers: which text a failure shows, which calls write to the console, and
 * how mapping and look-ups treat nulls and misses. Failures are built with Err and passed straight
 * to the helpers, while a console capture records what they log. Entries are compared as whole
 * ordered lists, so an extra, missing or reordered line fails the test.
 */
#include "core/error_handler_utility.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace Quendar::Core {
namespace {

using namespace ErrorHandlerUtility;
using platform::ConsoleCapture;
using platform::ConsoleLevel;

using Text = std::optional<std::string>;

// Turns the outcome of UnwrapPanic into a text that can be compared. A call that does not throw
// gives the marker at the end, which no row expects, so a lost exception shows up as a mismatch.
std::string PanicText(const Result<int>& r, Text own) {
    try {
        (void)UnwrapPanic(r, std::move(own));
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

// Which text a failure shows: UnwrapPanic takes any present own message, Expect only a non-empty one.
TEST(ErrorHandlerUtilityTest, FailureTextRules) {
    struct Case {
        Text resultMessage;
        Text own;
        std::string panic;
        std::string expectLogs;
    };
    // In the third row the own message is present but empty: UnwrapPanic throws it as it is, while
    // Expect passes over it and logs the result's "Cannot afford". In the fourth the result's
    // message is empty too, so Expect ends at "Some thing wrong".
    const Case cases[] = {
        {"Cannot afford", std::nullopt, "Cannot afford", "Cannot afford"},
        {"", std::nullopt, "Some thing wrong", "Some thing wrong"},
        {"Cannot afford", "", "", "Cannot afford"},
        {"", "", "", "Some thing wrong"},
        {"Cannot afford", "Mine", "Mine", "Mine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resultMessage.value_or("(absent)") + " / " + c.own.value_or("(absent)"));
        auto r = Result<int>::Err(c.resultMessage);
        EXPECT_EQ(PanicText(r, c.own), c.panic);

        // Made anew for each row, because the check below expects exactly one entry.
        ConsoleCapture capture;
        bool called = false;
        EXPECT_FALSE(Expect(
            r, [&](int) { called = true; }, c.own));
        EXPECT_FALSE(called);
        EXPECT_EQ(capture.Entries(),
                  (std::vector<platform::ConsoleEntry>{{ConsoleLevel::Error, c.expectLogs}}));
    }
}

TEST(ErrorHandlerUtilityTest, OnlyTheLoggingMembersWrite) {
    // Stays active for the whole test, so the final list holds the lines in the order of the calls
    // that wrote them.
    ConsoleCapture capture;
    auto err = Result<int>::Err("");
    auto ok = Result<int>::Ok(7);

    EXPECT_EQ(UnwrapPanic(ok), 7);
    EXPECT_EQ(OrDefault(err), 0);
    EXPECT_EQ(UnwrapIgnore(err), 0);
    EXPECT_EQ(UnwrapOr(err, 3), 3);
    EXPECT_EQ(UnwrapOr(ok, 3), 7);
    int whenFail = 0;
    WhenFail(err, [&](const Result<int>&) { ++whenFail; });
    WhenFail(ok, [&](const Result<int>&) { ++whenFail; });
    EXPECT_EQ(whenFail, 1);
    int andThen = 0;
    // The failure skips the callback and comes back with its message intact, so a chain keeps the
    // first error.
    auto passed = AndThen(Result<int>::Err("Cannot afford"), [&](int) { ++andThen; });
    EXPECT_EQ(andThen, 0);
    EXPECT_EQ(passed.Message, Text("Cannot afford"));
    EXPECT_EQ(capture.Entries().size(), 0u);

    int fallbacks = 0;
    EXPECT_EQ(IfFail(ok, [&] { return ++fallbacks; }), 7);
    EXPECT_EQ(capture.Entries().size(), 0u);
    // The fallback has not run yet, since the success above returned its own value; here it raises
    // the counter to 1 and gives 1 + 40 = 41.
    EXPECT_EQ(IfFail(Result<int>::Err("Cannot afford"), [&] { return ++fallbacks + 40; }), 41);
    EXPECT_EQ(fallbacks, 1);

    std::vector<int> seen;
    EXPECT_TRUE(AndThenForEach(Result<std::vector<int>>::Ok({1, 2, 3}), [&](int v) { seen.push_back(v); }));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(AndThenForEach(Result<std::vector<int>>::Err(""), [&](int v) { seen.push_back(v); }));

    Log(ok);
    // Log appends the message as it stands, without the "Some thing wrong" substitute, so an empty
    // one leaves just the prefix.
    Log(Result<>::Err(""));
    Log(MessageResp::Err("Cannot afford"));
    EXPECT_EQ(capture.Entries(), (std::vector<platform::ConsoleEntry>{
                                     {ConsoleLevel::Error, "Cannot afford"},
                                     {ConsoleLevel::Error, "Some thing wrong"},
                                     {ConsoleLevel::Log, "[OK]"},
                                     {ConsoleLevel::Error, "[Error]: "},
                                     {ConsoleLevel::Error, "[Error]: Cannot afford"},
                                 }));
}

TEST(ErrorHandlerUtilityTest, MappingAndLookUps) {
    // The 5 is dropped on an error, and the message is present but empty, which makes
    // dereferencing it below valid.
    auto r = ToResult(true, 5);
    EXPECT_TRUE(r.IsErr());
    EXPECT_EQ(*r.Message, "");
    EXPECT_EQ(r.Value, 0);
    EXPECT_EQ(ToResult(false, 5).Value, 5);

    auto taken = Take(Result<int>::Err(""), [](int v) { return std::to_string(v); });
    EXPECT_EQ(taken.Message, Text(""));
    auto nullTaken = Take(Result<int>::Ok(1), [](int) { return std::shared_ptr<int>(); });
    EXPECT_FALSE(nullTaken.IsErr());  // a null from the mapping is still a success
    EXPECT_EQ(Take(Result<int>::Ok(2), [](int v) { return v * 1.5; }).Value, 3.0);

    std::map<std::string, std::shared_ptr<int>> dict{{"empty", nullptr}, {"one", std::make_shared<int>(1)}};
    EXPECT_FALSE(GetSafe(dict, std::string("empty")).IsErr());
    EXPECT_EQ(*GetSafe(dict, std::string("one")).Value, 1);
    EXPECT_EQ(GetSafe(dict, std::string("two")).Message, Text("Key not found"));

    // The two leading nulls matter: `any` accepts whatever it is given, so index 2 proves that
    // they are skipped. The later predicates dereference their argument without a check and rely
    // on the same rule.
    std::vector<std::shared_ptr<int>> list{nullptr, nullptr, std::make_shared<int>(4),
                                           std::make_shared<int>(5)};
    auto any = [](const std::shared_ptr<int>&) { return true; };
    EXPECT_EQ(FindIndexOf(list, any), 2);
    EXPECT_EQ(FindIndexOf(std::vector<std::shared_ptr<int>>{}, any), -1);
    // A count of 2 covers just the nulls, so the match at index 2 is out of reach.
    EXPECT_EQ(FindIndexOf(list, 2, any), -1);
    EXPECT_EQ(FindIndexOf(list, 0, any), -1);
    EXPECT_EQ(FindIndexOf(list, 4, [](const auto& p) { return *p == 5; }), 3);
    // A count of 5 exceeds the 4 elements and throws before the predicate is called.
    EXPECT_THROW((void)FindIndexOf(list, 5, any), Exception);
    EXPECT_EQ(*FindSafe(list, any).Value, 4);
    EXPECT_EQ(FindSafe(list, [](const auto& p) { return *p > 9; }).Message, Text("Not found"));
    std::vector<int> plain{0, 3};
    EXPECT_EQ(FindIndexOf(plain, [](int v) { return v == 0; }), 0);  // plain values are always tested
}

}  // namespace
}  // namespace Quendar::Core

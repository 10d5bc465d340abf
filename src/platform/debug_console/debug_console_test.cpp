/*
 * Drives DebugConsole with whole command lines and checks the entries a ConsoleCapture collects.
 * The fixture empties the shared registry and registers four commands before each test: mix
 * records its arguments in Mode::calls, wait and start return the task of Mode::pending, and fail
 * throws. Tests that run commands register their own Mode as the target and settle `pending` by
 * hand to decide when wait or start ends.
 */
#include "platform/debug_console/debug_console.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/tasks/completion_source.h"

namespace consoletest {
enum class Outcome : uint8_t { Win = 0, Lose = 1, Abandon = 2 };
ENUM_NAMES(Outcome, Win, Lose, Abandon)
}  // namespace consoletest

namespace platform {
namespace {

using consoletest::Outcome;

struct Mode {
    std::vector<std::string> calls;
    CompletionSource<std::string> pending;
};

class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is process-wide: a command of the same name left in it would make the
        // Register calls below throw.
        DebugConsole::ResetForTesting();
        DebugConsole::Register<Mode>(
            "gameplay.", "mix", "every kind",
            {ConsoleParam::Int("count"), ConsoleParam::Float("scale"), ConsoleParam::Text("label"),
             ConsoleParam::Enum<Outcome>("result", "Outcome"), ConsoleParam::Array("items")},
            ConsoleCommandMode::Awaited, [](Mode& m, ConsoleArgs a) -> Task<std::string> {
                std::string items;
                for (const auto& t : a.Texts(4)) items += "<" + t + ">";
                // std::to_string writes a double with six decimals, so a scale of 1.5 is recorded
                // as 1.500000.
                m.calls.push_back(std::to_string(a.Int(0)) + " " + std::to_string(a.Float(1)) + " " +
                                  a.Text(2) + " " + std::to_string(static_cast<int>(a.Enum<Outcome>(3))) +
                                  " " + items);
                // The empty result makes the console print "gameplay.mix done" instead.
                co_return "";
            });
        DebugConsole::Register<Mode>("gameplay.", "wait", "", {}, ConsoleCommandMode::Awaited,
                                     [](Mode& m, ConsoleArgs) { return m.pending.GetTask(); });
        DebugConsole::Register<Mode>("gameplay.", "start", "", {}, ConsoleCommandMode::Started,
                                     [](Mode& m, ConsoleArgs) { return m.pending.GetTask(); });
        DebugConsole::Register<Mode>("gameplay.", "fail", "", {}, ConsoleCommandMode::Awaited,
                                     [](Mode&, ConsoleArgs) -> Task<std::string> {
                                         Throw(ExceptionKind::KeyNotFound, "no such key");
                                         // Throw leaves first, but the co_return is what makes
                                         // this lambda a coroutine.
                                         co_return "";
                                     });
    }
    void TearDown() override { DebugConsole::ResetForTesting(); }

    bool Run(std::string_view line) {
        // Suits commands that finish without waiting; one that is still pending fails the
        // expectation.
        auto task = DebugConsole::ExecuteAsync(line);
        EXPECT_TRUE(task.IsCompleted()) << line;
        return task.Result();
    }
};

TEST_F(DebugConsoleTest, ReadsEveryParameterKindFromOneLine) {
    Mode mode;
    // The handle has to stay in scope, as its destructor unregisters `mode`.
    auto handle = DebugConsole::RegisterTarget("gameplay.", mode);
    ConsoleCapture capture;
    // The quotes keep the blank inside the label and the brackets keep the list one word, so this
    // counts as five arguments. Abandon is recorded as its number, 2.
    EXPECT_TRUE(Run("gameplay.mix 7 1.5 \"two words\" Abandon [1019-0~1, 1020~2]"));
    // Leading blanks are skipped, the plus sign is accepted and 1 gives Lose by number. The empty
    // list adds no items, which is why the expected text ends in a blank.
    EXPECT_TRUE(Run("  gameplay.mix -3 +2 x 1 []"));
    // The enum name is read in lower case too, and the bare 1019 becomes an array of one element.
    EXPECT_TRUE(Run("gameplay.mix 0 -0.25 y lose 1019"));
    ASSERT_EQ(mode.calls.size(), 3u);
    EXPECT_EQ(mode.calls[0], "7 1.500000 two words 2 <1019-0~1><1020~2>");
    EXPECT_EQ(mode.calls[1], "-3 2.000000 x 1 ");
    EXPECT_EQ(mode.calls[2], "0 -0.250000 y 1 <1019>");
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "gameplay.mix done"));
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 0u);
}

TEST_F(DebugConsoleTest, AFaultyLineGivesOneErrorLineAndRunsNothing) {
    Mode mode;
    auto handle = DebugConsole::RegisterTarget("gameplay.", mode);
    // Each row pairs a line with the one error it must give. In 2,5 the number reader stops at the
    // comma and leaves ",5" over. The word [a,,b] is complete and fails in ReadArray, while the
    // unclosed bracket and quote already fail in SplitLine, before the command is looked up, so
    // their errors start with "console:".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"gameplay.nothing 1", "console: unknown command gameplay.nothing"},
        {"", "console: empty command line"},
        {"gameplay.mix 1 2 x Win", "gameplay.mix: takes 5 arguments, got 4"},
        {"gameplay.mix 1 2 x Win [] extra", "gameplay.mix: takes 5 arguments, got 6"},
        {"gameplay.mix 1x 2 x Win []", "gameplay.mix: cannot read count (int) from '1x'"},
        {"gameplay.mix 1 2,5 x Win []", "gameplay.mix: cannot read scale (float) from '2,5'"},
        {"gameplay.mix 1 2 x Draw []", "gameplay.mix: cannot read result (Outcome) from 'Draw'"},
        {"gameplay.mix 1 2 x Win [a,,b]", "gameplay.mix: cannot read items (string[]) from '[a,,b]'"},
        {"gameplay.mix 1 2 x Win [a, b", "console: cannot read the line: an unclosed '['"},
        {"gameplay.mix 1 2 \"x Win []", "console: cannot read the line: an unclosed quote"},
    };
    for (const auto& [line, error] : cases) {
        // A fresh capture for each row keeps the errors of earlier lines out of the comparison.
        ConsoleCapture capture;
        EXPECT_FALSE(Run(line)) << line;
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error), std::vector<std::string>{error}) << line;
    }
    EXPECT_TRUE(mode.calls.empty());
}

TEST_F(DebugConsoleTest, RunsOnTheLatestLiveTargetOfItsPrefix) {
    Mode first, second;
    auto a = DebugConsole::RegisterTarget("gameplay.", first);
    {
        auto b = DebugConsole::RegisterTarget("gameplay.", second);
        // `b` is the newer registration, so this call lands in `second`. The closing brace
        // unregisters it, and the next call falls back to `first`.
        EXPECT_TRUE(Run("gameplay.mix 1 1 x Win []"));
    }
    EXPECT_TRUE(Run("gameplay.mix 2 1 x Win []"));
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(first.calls.size(), 1u);
    // Release sets the id to 0, so the destructor of `a` has nothing left to do at the end of the
    // test.
    a.Release();
    ConsoleCapture capture;
    EXPECT_FALSE(Run("gameplay.mix 3 1 x Win []"));
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error),
              std::vector<std::string>{"gameplay.mix: nothing registered for gameplay. to run on"});
    EXPECT_FALSE(DebugConsole::HasTarget("gameplay."));
}

TEST_F(DebugConsoleTest, AwaitedCommandsFinishFirstStartedOnesOnlyStart) {
    Mode mode;
    auto handle = DebugConsole::RegisterTarget("gameplay.", mode);
    ConsoleCapture capture;
    auto awaited = DebugConsole::ExecuteAsync("gameplay.wait");
    EXPECT_FALSE(awaited.IsCompleted());
    // The awaiting command is expected to finish within this call, as the next line checks it with
    // no loop run in between.
    mode.pending.SetResult(std::string("waited 3 frames"));
    ASSERT_TRUE(awaited.IsCompleted());
    EXPECT_TRUE(awaited.Result());
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "waited 3 frames"));

    // The first source already holds its result; start needs a new one that is still pending when
    // Run returns.
    mode.pending = CompletionSource<std::string>();
    EXPECT_TRUE(Run("gameplay.start"));
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "gameplay.start started"));
    // Its failure comes later and is still printed.
    mode.pending.SetException(std::make_exception_ptr(Exception("boom")));
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "gameplay.start failed: boom"));

    EXPECT_FALSE(Run("gameplay.fail"));
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "gameplay.fail failed: no such key"));
}

TEST_F(DebugConsoleTest, ListsCommandsInNameOrderAndRefusesATwin) {
    // Name order puts fail at 0, mix at 1, start at 2 and wait at 3, although they were registered
    // in another order.
    const auto lines = DebugConsole::ListLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1],
              "gameplay.mix (int count, float scale, string label, Outcome result {Win|Lose|Abandon}, "
              "string[] items)"
              " - every kind");
    EXPECT_EQ(lines[2], "gameplay.start () [started]");
    // The full name alone makes a twin: different parameters, description and body do not help.
    EXPECT_THROW(DebugConsole::Register<Mode>("gameplay.", "mix", "", {}, ConsoleCommandMode::Awaited,
                                              [](Mode&, ConsoleArgs) { return FromResult(std::string()); }),
                 Exception);
}

}  // namespace
}  // namespace platform

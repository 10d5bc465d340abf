/*
 * Checks the command line parser and its help text against a small table of options. The parsing
 * tests send a list of arguments through Parse, which runs ParseCommandLine on kTable, and then
 * look at the part of the result that the outcome fills: the line for Run, the modes for Help, the
 * error and modes for UsageError. The help test calls HelpText and ModeHelp on the same table.
 * Messages and usage lines are compared word for word, so a changed row in kTable or a changed
 * wording has to be followed here.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::App {
namespace {

// A small table with the shapes the game's has: a mode with no switch, a mode whose switch takes
// a value, and a mode that takes another one's switch as an option.
constexpr Option kTable[] = {
    {"--help", Flag(), "help", kEveryMode},
    {"", Flag(), "the game", ""},
    {"--frames", Whole("N", 0), "frames", ""},
    {"--window", Flag(), "window", ""},
    {"--play", Whole("B"), "play one", "--play"},
    {"--seed", Whole("S", 0, 4294967295), "seed", "--play"},
    {"--policy", Choice("highest|random|none"), "policy", "--play"},
    {"--trace", Text("FILE", "a file name"), "trace", "--play"},
    {"--x", Decimal("X"), "x", "--play"},
    {"--plays", Whole("N", 1), "play many", "--plays"},
    {"--play", Whole("B"), "the battle", "--plays"},
    {"--check", Flag(), "check", "--check"},
    {"--merge", Texts("OUT DIR...", "the folders"), "merge", "--merge"},
    {"--quiet", Flag(), "quiet", "--merge"},
};

// The result may hold views into the arguments and the table. Both outlive the by-value vector:
// the arguments here are string literals, and kTable has static storage.
ParsedCommandLine Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(kTable, args);
}

// 4294967295 is the largest uint32 and does not fit an int32, so it shows that a row's own maximum
// is used and that the value travels as an int64. "-0.5" starts with a single dash, so it counts
// as a value and not as an option.
TEST(CommandLine, PicksTheModeAndReadsItsValues) {
    auto parsed = Parse({"--play", "101", "--seed", "4294967295", "--policy", "random", "--x", "-0.5"});
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.line.Mode(), "--play");
    EXPECT_EQ(parsed.line.Whole("--play", 0), 101);
    EXPECT_EQ(parsed.line.Whole("--seed", 0), 4294967295);
    EXPECT_EQ(parsed.line.Text("--policy"), "random");
    EXPECT_DOUBLE_EQ(parsed.line.Decimal("--x", 0), -0.5);
    // --trace is a row of --play that was not given, so the read answers the fallback passed here.
    EXPECT_EQ(parsed.line.Text("--trace", "none"), "none");

    // No mode switch is given, so the mode is the empty one, the game itself.
    parsed = Parse({"--frames", "5", "--window"});
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.line.Mode(), "");
    EXPECT_TRUE(parsed.line.Has("--window"));

    // A mode that takes another mode's switch as an option is the mode, in either order.
    for (auto args : {std::vector<std::string_view>{"--plays", "3", "--play", "7"},
                      std::vector<std::string_view>{"--play", "7", "--plays", "3"}}) {
        parsed = Parse(args);
        ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.line.Mode(), "--plays");
        EXPECT_EQ(parsed.line.Whole("--play", 0), 7);
    }
}

// A list takes every argument up to the next option, and needs one at least.
TEST(CommandLine, AListReadsEveryValueUpToTheNextOption) {
    auto parsed = Parse({"--merge", "out", "a", "b", "--quiet"});
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.line.Text("--merge"), "out\na\nb");
    EXPECT_TRUE(parsed.line.Has("--quiet"));
    // The next argument is already an option, so the list is empty; the error uses the noun of the
    // row, "the folders".
    parsed = Parse({"--merge", "--quiet"});
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::UsageError);
    EXPECT_EQ(parsed.error, "--merge needs the folders");
}

// An empty mode list means the whole help. It is expected when no switch is given, when only
// options of the game are given, and when two separate modes compete, as --play and --check do.
TEST(CommandLine, HelpAnswersForTheModeGiven) {
    for (auto args :
         {std::vector<std::string_view>{"--help"}, std::vector<std::string_view>{"--frames", "-h"},
          std::vector<std::string_view>{"--play", "--check", "--help"}}) {
        const auto parsed = Parse(args);
        EXPECT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Help);
        EXPECT_TRUE(parsed.modes.empty()) << args.front();
    }
    // The switch's value may be missing: help is asked for, not a battle.
    auto parsed = Parse({"--play", "--help"});
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Help);
    EXPECT_EQ(parsed.modes, std::vector<std::string_view>{"--play"});
    // --play is a row of --plays as well, so the two switches make one mode and the help is for
    // --plays alone.
    parsed = Parse({"--plays", "2", "--play", "1", "--help"});
    EXPECT_EQ(parsed.modes, std::vector<std::string_view>{"--plays"});
}

// The range in a message depends on the row: a minimum alone gives "0 or more", both limits give
// "from 0 to 4294967295", and the default int32 limits give no range at all, as for 99999999999.
TEST(CommandLine, UsageErrorsNameTheOptionAndTheMode) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
        // A list holding one empty name stands for the game's mode, which differs from an empty
        // list.
        std::vector<std::string_view> modes;
    };
    // "-1" is taken as the value of --frames and fails on the minimum of 0, while "--window" in
    // the same place leaves the number missing. An empty string after --trace counts as missing
    // too. An option known to another mode gets a message naming that mode; one in no row is
    // unknown.
    const std::vector<Case> cases = {
        {{"--frames"}, "--frames needs a number", {""}},
        {{"--frames", "--window"}, "--frames needs a number", {""}},
        {{"--frames", "12x"}, "--frames takes a whole number, 0 or more, not 12x", {""}},
        {{"--frames", "-1"}, "--frames takes a whole number, 0 or more, not -1", {""}},
        {{"--play", "1", "--seed", "4294967296"},
         "--seed takes a whole number from 0 to 4294967295, not 4294967296",
         {"--play"}},
        {{"--play", "99999999999"}, "--play takes a whole number, not 99999999999", {"--play"}},
        {{"--play", "1", "--x", "nan"}, "--x takes a number, not nan", {"--play"}},
        {{"--play", "1", "--policy"}, "--policy needs one of highest, random or none", {"--play"}},
        {{"--play", "1", "--policy", "best"}, "--policy takes highest, random or none, not best", {"--play"}},
        {{"--play", "1", "--trace"}, "--trace needs a file name", {"--play"}},
        {{"--play", "1", "--trace", ""}, "--trace needs a file name", {"--play"}},
        {{"--plays", "0"}, "--plays takes a whole number, 1 or more, not 0", {"--plays"}},
        {{"--bogus"}, "unknown option --bogus", {""}},
        {{"--play", "1", "--bogus"}, "unknown option --bogus", {"--play"}},
        {{"--play", "1", "stray"}, "unexpected stray (options start with --)", {"--play"}},
        {{"--play", "1", "--frames", "5"},
         "--frames is an option of the game (no mode), not of --play",
         {"--play"}},
        {{"--seed", "1"}, "--seed is an option of --play, not of the game (no mode)", {""}},
        {{"--plays", "2", "--seed", "1"}, "--seed is an option of --play, not of --plays", {"--plays"}},
        {{"--check", "--play", "1"},
         "--check and --play are 2 modes: give one at a time",
         {"--check", "--play"}},
    };
    for (const Case& c : cases) {
        const auto parsed = Parse(c.args);
        EXPECT_EQ(parsed.outcome, ParsedCommandLine::Outcome::UsageError) << c.error;
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.modes, c.modes) << c.error;
    }
}

TEST(CommandLine, HelpListsEveryRowUnderItsMode) {
    const std::string help = HelpText(kTable, "footer\n");
    // The first "--help" in the text must be the one that starts an indented row: the newline and
    // two spaces make the offset 3. If the row is absent, npos + 3 wraps round to 2 and the
    // comparison fails.
    EXPECT_EQ(help.find("--help"), help.find("\n  --help") + 3);
    // The expected usage follows the order of the table, with the mode's switch bare and its
    // options in brackets. The string stops before --x, the last row of the mode, so it matches
    // only the start of that line.
    const size_t play =
        help.find("usage: clawrun --play B [--seed S] [--policy highest|random|none] [--trace FILE]");
    const size_t plays = help.find("usage: clawrun --plays N [--play B]");
    ASSERT_NE(play, std::string::npos) << help;
    ASSERT_NE(plays, std::string::npos) << help;
    // This also fails when the game's usage is absent, because npos is the largest size_t and is
    // not below `play`.
    EXPECT_LT(help.find("usage: clawrun [--frames N] [--window]"), play);
    // Searching from the mode's usage line onwards keeps a row of an earlier mode from satisfying
    // the check.
    EXPECT_NE(help.find("  --seed S                seed\n", play), std::string::npos) << help;
    EXPECT_NE(help.find("  --play B                the battle\n", plays), std::string::npos) << help;
    EXPECT_EQ(help.substr(help.size() - 7), "footer\n");

    // The mode's own row supplies the usage line and the description, so it is not repeated among
    // the options. The --help row belongs to kEveryMode and is not listed here either.
    const std::string one = ModeHelp(kTable, "--plays");
    EXPECT_EQ(one,
              "usage: clawrun --plays N [--play B]\n  play many\n  --play B                the battle\n");
}

// --frames is a row of the game only, so reading it in --play counts as unlisted. --seed is a row
// of --play that was merely not given: it answers its fallback of 4 and appears in Reads alone.
TEST(CommandLine, ReadsOfNamesOutsideTheModeAreKept) {
    const auto parsed = Parse({"--play", "1"});
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run);
    EXPECT_EQ(parsed.line.Whole("--frames", 9), 9);
    EXPECT_EQ(parsed.line.Whole("--seed", 4), 4);
    EXPECT_EQ(parsed.line.UnlistedReads(), (std::set<std::string, std::less<>>{"--frames"}));
    EXPECT_EQ(parsed.line.Reads(), (std::set<std::string, std::less<>>{"--frames", "--seed"}));
}

}  // namespace
}  // namespace Game::App

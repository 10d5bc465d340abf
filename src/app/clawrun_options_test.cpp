#include "app/clawrun_options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Game::App {
namespace {

// The table and the code agree: every mode has something that runs it, every row of a mode is
// read by the mode's own reading, and the mode reads nothing the table does not list (which the
// parser would never let through).
TEST(ClawrunOptions, EveryRowIsReadByItsModeAndNothingElse) {
    const auto table = ClawrunOptions();
    for (const std::string_view mode : Modes(table)) {
        SCOPED_TRACE("mode '" + std::string(mode) + "'");
        const ModeEntry* entry = nullptr;
        for (const ModeEntry& candidate : ClawrunModes())
            if (candidate.mode == mode) entry = &candidate;
        ASSERT_NE(entry, nullptr) << "no mode entry runs it";
        const CommandLine line(table, mode);
        entry->read(line);
        EXPECT_TRUE(line.UnlistedReads().empty()) << "reads " << *line.UnlistedReads().begin();
        std::set<std::string, std::less<>> rows;
        for (const Option& row : table)
            if (row.mode == mode && row.name != mode) rows.emplace(row.name);
        // A mode switch with a value is read as the mode's own option.
        std::set<std::string, std::less<>> reads = line.Reads();
        reads.erase(std::string(mode));
        EXPECT_EQ(reads, rows);
    }
    for (const ModeEntry& entry : ClawrunModes()) {
        bool listed = false;
        for (const std::string_view mode : Modes(table)) listed = listed || mode == entry.mode;
        EXPECT_TRUE(listed) << entry.mode << " runs but has no row";
    }
}

TEST(ClawrunOptions, RowsAreUniqueAndHelpShowsEachOne) {
    const auto table = ClawrunOptions();
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const Option& row : table) {
        EXPECT_TRUE(seen.emplace(row.name, row.mode).second) << row.name << " twice in " << row.mode;
        EXPECT_FALSE(row.help.empty()) << row.name;
        EXPECT_EQ(row.help.find('\n'), std::string_view::npos) << row.name;
        // Values never start with "--", so no option may be named without it.
        if (!row.name.empty()) {
            EXPECT_EQ(row.name.substr(0, 2), "--");
        }
    }
    const std::string help = HelpText(table, HelpFooter());
    for (const Option& row : table) {
        if (row.name.empty()) continue;
        const std::string mode = ModeHelp(table, row.mode == kEveryMode ? "" : row.mode);
        // A mode's switch opens its usage line; the other rows have a line of their own.
        const std::string shown = row.name == row.mode ? "usage: clawrun " + std::string(row.name)
                                                       : "\n  " + std::string(row.name) + " ";
        EXPECT_NE(help.find(shown), std::string::npos) << row.name;
        if (row.mode != kEveryMode && row.name != row.mode) {
            EXPECT_NE(mode.find("[" + std::string(row.name)), std::string::npos)
                << row.name << " in " << row.mode;
        }
    }
}

}  // namespace
}  // namespace Game::App

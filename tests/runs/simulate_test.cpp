// Many runs simulated by the game's command line: the report's files, and a summary that does not
// depend on how many processes played the runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "platform/storage/testing/temp_folder.h"

namespace {

// The command's standard output, and its exit code.
std::pair<std::string, int> RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {{}, -1};
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The summary without the lines that depend on the machine or the options (speed, the report).
std::string Summary(const std::string& out) {
    std::istringstream lines(out);
    std::string text;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("speed:", 0) != 0 && line.rfind("report written", 0) != 0) text += line + "\n";
    return text;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether every element of the page is closed in order (the page's own writer makes no comments,
// no CDATA and escapes its texts).
bool WellFormed(const std::string& page, std::string& why) {
    std::vector<std::string> open;
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        const size_t end = page.find('>', at);
        if (end == std::string::npos) return why = "a tag is not closed", false;
        const std::string tag = page.substr(at + 1, end - at - 1);
        if (tag.empty() || tag[0] == '?') continue;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1))
                return why = "</" + tag.substr(1) + "> closes nothing", false;
            open.pop_back();
        } else if (tag.back() != '/') {
            open.push_back(tag.substr(0, tag.find(' ')));
        }
    }
    if (!open.empty()) return why = "<" + open.back() + "> is never closed", false;
    return true;
}

TEST(SimulateTest, TwentyRunsOnFourProcessesWriteTheReportAndSummariseAsOneProcess) {
    platform::testing::TempFolder folder;
    const std::string report = (folder.Path() / "report").string();
    // The battles are scripted: what is checked here is the report and that the process count
    // changes nothing, and twenty whole runs on the claw machine twice cost minutes (whole runs on
    // the machine in a process of their own are the golden run's tests).
    const std::string common =
        std::string(CLAWRUN_EXE) + " --simulate 20 --seed 1 --class all --scripted-battles 2>/dev/null";
    const auto [four, fourCode] = RunCommand(common + " --jobs 4 --report " + report);
    ASSERT_EQ(fourCode, 0) << four;
    const auto [one, oneCode] = RunCommand(common + " --jobs 1");
    ASSERT_EQ(oneCode, 0) << one;
    EXPECT_EQ(Summary(four), Summary(one));
    EXPECT_NE(four.find("20 runs\nwin rate by class and chapter:\n"), std::string::npos) << four;

    const std::string runs = Read(folder.Path() / "report" / "runs.csv");
    size_t rows = 0;
    for (char c : runs) rows += c == '\n';
    EXPECT_EQ(rows, 21u) << runs;  // the header and a row per run
    EXPECT_EQ(
        runs.rfind("seed,class,chapter,result,days,battles,gold,items,perks,hash,last_day,last_event\n", 0),
        0u);
    for (const char* held : {"items.csv", "perks.csv"})
        EXPECT_EQ(Read(folder.Path() / "report" / held)
                      .rfind("id,taken,wins,win_rate_when_held,wilson_low,wilson_high\n", 0),
                  0u)
            << held;
    EXPECT_NE(Read(folder.Path() / "report" / "sweep.txt").find("\nseeds: 1-20\n"), std::string::npos);
    const std::string page = Read(folder.Path() / "report" / "report.svg");
    std::string why;
    EXPECT_TRUE(WellFormed(page, why)) << why;
    for (const char* chart :
         {"win-rate-by-class", "survival-curve", "causes-of-death", "run-length", "items-by-win-rate"})
        EXPECT_NE(page.find("<g id=\"" + std::string(chart) + "\">"), std::string::npos) << chart;
}

// The claw machine itself, on few runs: a worker plays the runs it is handed one after another, in
// an order that depends on the timing, so nothing one run leaves behind may reach the next.
TEST(SimulateTest, RunsOnTheClawMachineSummariseTheSameOnTwoProcessesAsOnOne) {
    const std::string common = std::string(CLAWRUN_EXE) + " --simulate 3 --seed 4 --class all 2>/dev/null";
    const auto [two, twoCode] = RunCommand(common + " --jobs 2");
    ASSERT_EQ(twoCode, 0) << two;
    const auto [one, oneCode] = RunCommand(common + " --jobs 1");
    ASSERT_EQ(oneCode, 0) << one;
    EXPECT_EQ(Summary(two), Summary(one));
}

const char* const kReportFiles[] = {"sweep.txt", "runs.csv", "items.csv", "perks.csv", "report.svg"};

// Twenty scripted runs of every class, whole or one shard of them.
const std::string kSweep =
    std::string(CLAWRUN_EXE) + " --simulate 20 --seed 1 --class all --scripted-battles";
std::string Sweep(int shard, int shards) {
    return kSweep + " --shard " + std::to_string(shard) + "/" + std::to_string(shards);
}

// A sweep split in four shards, fanned out by GNU parallel as a designer would over machines, and
// merged: the same files, byte for byte, and the same summary as one process playing all seeds.
TEST(SimulateTest, FourShardsPlayedByParallelMergeIntoTheUnshardedReport) {
    platform::testing::TempFolder folder;
    const std::string dir = folder.Path().string();
    const auto [whole, wholeCode] = RunCommand(kSweep + " --report " + dir + "/whole 2>/dev/null");
    ASSERT_EQ(wholeCode, 0) << whole;
    ASSERT_EQ(RunCommand("command -v parallel").second, 0)
        << "GNU parallel is missing (scripts/packages.txt)";
    const auto [fanned, fannedCode] =
        RunCommand("parallel --will-cite -j 4 '" + kSweep + " --shard {}/4 --report " + dir +
                   "/shard{} 2>/dev/null' ::: 1 2 3 4");
    ASSERT_EQ(fannedCode, 0) << fanned;
    const auto [merged, mergedCode] =
        RunCommand(std::string(CLAWRUN_EXE) + " --merge-reports " + dir + "/merged " + dir + "/shard3 " +
                   dir + "/shard1 " + dir + "/shard4 " + dir + "/shard2");
    ASSERT_EQ(mergedCode, 0) << merged;
    EXPECT_EQ(Summary(merged), Summary(whole));
    EXPECT_NE(merged.find("20 runs\n"), std::string::npos) << merged;
    for (const char* file : kReportFiles) {
        const std::string one = Read(folder.Path() / "whole" / file);
        EXPECT_FALSE(one.empty()) << file;
        EXPECT_TRUE(one == Read(folder.Path() / "merged" / file)) << file << " differs after the merge";
    }
    // A shard on its own is a report of its seeds only.
    EXPECT_NE(Read(folder.Path() / "shard2" / "sweep.txt").find("\nseeds: 6-10\n"), std::string::npos);
}

namespace fs = std::filesystem;

// Shard K/M of the sweep into dir/name, `environment` set.
void PlayShard(const fs::path& dir, const std::string& name, int shard, int shards,
               const std::string& environment = {}) {
    ASSERT_EQ(RunCommand(environment + Sweep(shard, shards) + " --report " + (dir / name).string() +
                         " >/dev/null 2>&1")
                  .second,
              0)
        << name;
}

// Merging dir/shard1 with dir/second is refused (exit 1) with a message that says `says`, and
// nothing is written.
void ExpectRefused(const fs::path& dir, const std::string& second, const std::string& says) {
    const std::string out = (dir / "merged").string();
    const auto [said, code] = RunCommand(std::string(CLAWRUN_EXE) + " --merge-reports " + out + " " +
                                         (dir / "shard1").string() + " " + (dir / second).string() + " 2>&1");
    EXPECT_EQ(code, 1) << second << ": " << said;
    EXPECT_NE(said.find(says), std::string::npos) << second << ": " << said;
    EXPECT_FALSE(fs::exists(out)) << second;
}

// Seeds merged twice, by a shard given twice or by shards of two splits that overlap.
TEST(SimulateTest, MergeRefusesOverlappingSeedsNamingTheFolder) {
    platform::testing::TempFolder folder;
    const fs::path dir = folder.Path();
    PlayShard(dir, "shard1", 1, 4);
    PlayShard(dir, "half", 1, 2);  // seeds 1-10: those of shards 1 and 2 of four
    ExpectRefused(dir, "half", "half repeats seed 1 of ");
    ExpectRefused(dir, "shard1", "shard1 repeats seed 1 of ");
}

// Folders of another version (the run record or the report's own format), played on other tables,
// from another sweep, or no report at all.
TEST(SimulateTest, MergeRefusesOtherVersionsOtherTablesAndOtherSweepsNamingTheFolder) {
    platform::testing::TempFolder folder;
    const fs::path dir = folder.Path();
    PlayShard(dir, "shard1", 1, 4);
    PlayShard(dir, "shard2", 2, 4);
    // The same sweep on tables whose files differ by a byte.
    fs::copy(fs::path(CLAWRUN_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
    std::ofstream(dir / "data" / "Configuration" / "Item.csv", std::ios::app) << "\n";
    PlayShard(dir, "retabled", 2, 4, "CLAWRUN_DATA_DIR=" + (dir / "data").string() + " ");
    // Shard 2 as another version would have written it, and as another sweep.
    auto planted = [&](const std::string& name, const std::string& from, const std::string& to) {
        fs::copy(dir / "shard2", dir / name, fs::copy_options::recursive);
        std::string sweep = Read(dir / name / "sweep.txt");
        sweep.replace(sweep.find(from), from.size(), to);
        std::ofstream(dir / name / "sweep.txt", std::ios::trunc) << sweep;
    };
    planted("older", "game: clawrun run record 4", "game: clawrun run record 3");
    planted("newer", "report: clawrun simulation report 2", "report: clawrun simulation report 3");
    planted("greedy", "run-policy: first", "run-policy: greedy");
    fs::create_directories(dir / "empty");

    ExpectRefused(dir, "older", "older comes from another version (game: clawrun run record 3) than ");
    ExpectRefused(
        dir, "newer",
        "newer comes from another version: its sweep.txt starts \"report: clawrun simulation report 3\"");
    ExpectRefused(dir, "retabled", "retabled was played on other tables (tables: 0x");
    ExpectRefused(dir, "greedy", "greedy is from another sweep (run-policy: greedy) than ");
    ExpectRefused(dir, "empty", "empty is no simulation report: it has no sweep.txt");
}

}  // namespace

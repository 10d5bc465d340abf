// Many runs simulated by the game's command line: the report's files, and a summary that does not
// depend on how many processes played the runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
    EXPECT_EQ(runs.rfind("seed,class,result,days,battles,gold,items,perks,hash\n", 0), 0u);
    EXPECT_EQ(Read(folder.Path() / "report" / "items.csv").rfind("id,taken,win_rate_when_held\n", 0), 0u);
    EXPECT_EQ(Read(folder.Path() / "report" / "perks.csv").rfind("id,taken,win_rate_when_held\n", 0), 0u);
    const std::string page = Read(folder.Path() / "report" / "report.svg");
    std::string why;
    EXPECT_TRUE(WellFormed(page, why)) << why;
    for (const char* chart : {"win-rate-by-class", "survival-curve", "items-by-win-rate"})
        EXPECT_NE(page.find("<g id=\"" + std::string(chart) + "\">"), std::string::npos) << chart;
}

}  // namespace

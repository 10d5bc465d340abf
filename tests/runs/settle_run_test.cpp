// The command line's run settled on the player's save: the meta game started on the file after
// the run pays it, records the chapter and deletes the run, and `--meta` reads it all back.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"

namespace {

// Each test starts the clawrun program as a child process on a fresh temporary home and judges it
// by its printed lines and exit code. State passes between commands only through the files in that
// home, so a later `--meta` shows what an earlier `--run --settle` really stored. The order
// therefore matters: a run first, then the reading. Clawrun() does the starting, capturing and
// optional killing, and the small helpers below it search the captured lines.
struct Ran {
    // Stays -1 when the pipe cannot be made or the child is ended by a signal, so a check for 0
    // fails in both cases.
    int exitCode = -1;
    // True only if the kill was sent and the child did not exit by itself first.
    bool killed = false;
    // Held without their newlines; text after the last newline is dropped.
    std::vector<std::string> lines;  // stdout and stderr, in the order written
};

// Runs clawrun on the player's data in `home`; killed with SIGKILL once `killAt` holds for the
// lines so far.
Ran Clawrun(const std::string& home, const std::vector<std::string>& args,
            const std::function<bool(const std::vector<std::string>&)>& killAt = nullptr) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    // The variable is set in the child alone, so the test process and later children never inherit
    // this home. Both streams share one pipe, which is what keeps their order.
    if (child == 0) {
        ::setenv("CLAWRUN_DATA_HOME", home.c_str(), 1);
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> argv{const_cast<char*>(CLAWRUN_EXE)};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    Ran ran;
    FILE* out = ::fdopen(fds[0], "r");
    std::string line;
    // The loop ends when no process holds the write end any more, which is why the parent closed
    // its own copy first. `c` is an int so that a byte of 0xff is not taken for EOF.
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        ran.lines.push_back(std::move(line));
        line.clear();
        // Asked only after a line was added, so `killAt` may use lines.back(). Reading goes on
        // after the kill, so lines already in the pipe are still collected.
        if (killAt && !ran.killed && killAt(ran.lines)) {
            ::kill(child, SIGKILL);
            ran.killed = true;
        }
    }
    std::fclose(out);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child may finish before the signal lands; a normal exit then wins over the kill.
    if (WIFEXITED(status)) {
        ran.exitCode = WEXITSTATUS(status);
        ran.killed = false;
    }
    return ran;
}

// Matches the whole line: "complete-campaign-chapter_0 1" is not found in a line ending in 10.
bool Has(const Ran& ran, const std::string& line) {
    return std::find(ran.lines.begin(), ran.lines.end(), line) != ran.lines.end();
}
// The first line with the prefix, or an empty string, on which the callers' `rfind(prefix, 0) ==
// 0` checks fail as they should.
std::string Starting(const Ran& ran, const std::string& prefix) {
    for (const auto& line : ran.lines)
        if (line.rfind(prefix, 0) == 0) return line;
    return {};
}
std::string All(const Ran& ran) {
    std::string text;
    for (const auto& line : ran.lines) text += line + "\n";
    return text;
}

TEST(SettleRun, AWonRunPaysUnlocksTheNextChapterAndLeavesNoRun) {
    platform::testing::TempFolder home;
    const Ran run = Clawrun(home.Path().string(), {"--run", "--settle", "--scripted-battles"});
    ASSERT_EQ(run.exitCode, 0) << All(run);
    const std::string settled = Starting(run, "settled: ");
    EXPECT_EQ(settled.rfind("settled: Win, chapter 0 stage ", 0), 0u) << All(run);
    const std::string gold = Starting(run, "Currency~0 ");
    ASSERT_FALSE(gold.empty()) << All(run);
    EXPECT_FALSE(Starting(run, "class levels: ").empty());
    EXPECT_FALSE(Starting(run, "account levels: ").empty());
    EXPECT_TRUE(Has(run, "back: the main menu loads")) << All(run);
    {
        // The block closes this store before the next command opens the same file.
        platform::SqliteSaveDataStore file(home.Path());
        EXPECT_FALSE(file.Has("GameplayData"));
    }

    const Ran meta = Clawrun(home.Path().string(), {"--meta"});
    ASSERT_EQ(meta.exitCode, 0) << All(meta);
    EXPECT_TRUE(Has(meta, "complete-campaign-chapter_0 1")) << All(meta);
    EXPECT_EQ(Starting(meta, "chapter 0 ").rfind("chapter 0 Completed", 0), 0u) << All(meta);
    EXPECT_EQ(Starting(meta, "chapter 1 ").rfind("chapter 1 Unlocked", 0), 0u) << All(meta);
    EXPECT_NE(Starting(meta, "open features: ").find("UnlockTalent"), std::string::npos) << All(meta);
    // Compares the whole line, so the stored amount must equal the one printed at the settle.
    EXPECT_EQ(Starting(meta, "Currency~0 "), gold) << All(meta);
}

TEST(SettleRun, ALostRunRecordsTheLossAndUnlocksNothing) {
    platform::testing::TempFolder home;
    const Ran run = Clawrun(home.Path().string(), {"--run", "--settle", "--policy", "none"});
    // A lost run is still a command that succeeded.
    ASSERT_EQ(run.exitCode, 0) << All(run);
    EXPECT_EQ(Starting(run, "settled: ").rfind("settled: Lose, chapter 0 stage ", 0), 0u) << All(run);

    const Ran meta = Clawrun(home.Path().string(), {"--meta"});
    ASSERT_EQ(meta.exitCode, 0) << All(meta);
    EXPECT_EQ(Starting(meta, "chapter 0 ").rfind("chapter 0 Unlocked", 0), 0u) << All(meta);
    EXPECT_EQ(Starting(meta, "chapter 1 ").rfind("chapter 1 Locked", 0), 0u) << All(meta);
    EXPECT_FALSE(Has(meta, "complete-campaign-chapter_0 1")) << All(meta);
    EXPECT_NE(Starting(meta, "open features: ").find("UnlockTalent"), std::string::npos) << All(meta);
}

TEST(SettleRun, KilledRightAfterTheSettleTheRunIsGoneAndPaidOnce) {
    platform::testing::TempFolder home;
    const Ran run = Clawrun(
        home.Path().string(), {"--run", "--settle", "--scripted-battles"},
        [](const std::vector<std::string>& lines) { return lines.back().rfind("settled: ", 0) == 0; });
    // Checks the line rather than `killed`, since the child may exit before the signal reaches it.
    ASSERT_FALSE(Starting(run, "settled: ").empty()) << All(run);

    const Ran meta = Clawrun(home.Path().string(), {"--meta"});
    ASSERT_EQ(meta.exitCode, 0) << All(meta);
    EXPECT_TRUE(Has(meta, "complete-campaign-chapter_0 1")) << All(meta);
    const std::string gold = Starting(meta, "Currency~0 ");

    // Started again: a new run, not the paid one resumed.
    const Ran again = Clawrun(home.Path().string(), {"--run", "--settle", "--scripted-battles"});
    ASSERT_EQ(again.exitCode, 0) << All(again);
    EXPECT_TRUE(Starting(again, "resuming the run").empty()) << All(again);
    const Ran after = Clawrun(home.Path().string(), {"--meta"});
    // One completion from the killed run and one from the second make 2; a lost first settle would
    // leave 1.
    EXPECT_TRUE(Has(after, "complete-campaign-chapter_0 2")) << All(after);
    EXPECT_FALSE(gold.empty());
}

}  // namespace

// `clawrun --run --tutorial`: the lesson's states, every day and the result, the same twice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// An exitCode of -1 means no normal exit was seen: the pipe could not be made, or a signal ended
// the child.
struct Ran {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs CLAWRUN_EXE in a child whose standard output is the pipe, and collects that output line by
// line; standard error is not captured.
Ran Clawrun(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        // The pointers borrow from args, which stays alive up to the exec; execv needs the closing
        // null pointer.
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
    // End of file arrives only when no write end is open, so the parent has to close its own copy
    // before this loop.
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        ran.lines.push_back(std::move(line));
        line.clear();
    }
    std::fclose(out);
    // Waiting comes after the reading: a child blocked on a full pipe would never exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed exec also lands here, as exit code 127.
    if (WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
    return ran;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

TEST(TutorialCli, PrintsTheLessonEachDayAndTheResultTheSameTwice) {
    const Ran first = Clawrun({"--run", "--tutorial", "--seed", "1"});
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_FALSE(first.lines.empty());
    // The tutorial's day, its lesson in order, the battle, then the days of chapter 0.
    const std::vector<std::string> lesson = {"lesson StartCombatState",     "lesson PrepareTutorial",
                                             "lesson TutorialMovingClaw",   "lesson TutorialGrabbingItem",
                                             "lesson EnemyActing",          "lesson TutorialEnemyIntent",
                                             "lesson TutorialGainingBlock", "lesson StartDefenseLoop",
                                             "lesson PlayerTurn",           "lesson EnemyTurn"};
    // With 10 lesson lines this asks for at least 13, which keeps indexes 0 to 10 below in range.
    ASSERT_GT(first.lines.size(), lesson.size() + 2);
    EXPECT_TRUE(StartsWith(first.lines[0], "day -1 Tutorial: ")) << first.lines[0];
    for (size_t i = 0; i < lesson.size(); ++i) EXPECT_EQ(first.lines[i + 1], lesson[i]) << i;
    // On this seed the loop's first pass ends at 0 health, and the loop starts again.
    const auto death = std::find(first.lines.begin(), first.lines.end(), "lesson Lose");
    ASSERT_NE(death, first.lines.end());
    ASSERT_NE(death + 1, first.lines.end());
    EXPECT_EQ(*(death + 1), "lesson StartDefenseLoop");
    // Without an exit line the index stops at the line count, and the assertion after the loop
    // fails before anything is read there.
    size_t exit = 0;
    while (exit < first.lines.size() && first.lines[exit] != "lesson Exit") ++exit;
    ASSERT_LT(exit + 1, first.lines.size());
    EXPECT_TRUE(StartsWith(first.lines[exit + 1], "battle on day -1 Tutorial: Win")) << first.lines[exit + 1];
    const std::string& result = first.lines.back();
    EXPECT_TRUE(StartsWith(result, "Win in chapter 0") || StartsWith(result, "Lose in chapter 0")) << result;
    EXPECT_NE(result.find(", hash 0x"), std::string::npos) << result;

    const Ran second = Clawrun({"--run", "--tutorial", "--seed", "1"});
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_FALSE(second.lines.empty());
    // Keeps the text from the hash marker to the line's end, so the wording before it is not
    // compared.
    const auto hash = [](const std::string& line) { return line.substr(line.find(", hash 0x")); };
    EXPECT_EQ(hash(second.lines.back()), hash(result));
    EXPECT_EQ(second.lines.size(), first.lines.size());
}

}  // namespace

// A run kept in a save folder survives being killed at any moment: the game's command line is
// killed after a random count of its trace lines, again and again, and started again each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "core/utilities/fnv_hash.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"

namespace {

bool LightBattles() {
    const char* light = std::getenv("CLAWRUN_LIGHT_BATTLES");
    return light && std::string_view(light) == "1";
}

// The hash a save line names: "save at stage 3 in ..., text 0x0123456789abcdef".
std::optional<uint64_t> SavedHash(const std::string& line) {
    if (line.rfind("save at stage ", 0) != 0) return std::nullopt;
    const auto at = line.rfind(", text 0x");
    if (at == std::string::npos) return std::nullopt;
    return std::strtoull(line.c_str() + at + 9, nullptr, 16);
}

struct Played {
    bool killed = false;
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs the command line, killing it with SIGKILL once `killAt` holds for the lines it wrote.
Played Play(const std::vector<std::string>& args,
            const std::function<bool(const std::vector<std::string>&)>& killAt) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    Played played;
    FILE* out = fdopen(pipeEnds[0], "r");
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        played.lines.push_back(std::move(line));
        line.clear();
        if (killAt && !played.killed && killAt(played.lines)) {
            kill(child, SIGKILL);
            played.killed = true;
            // Read on to the pipe's end: what the process wrote before the kill landed (on a
            // loaded machine it runs ahead of this reader) was logged too.
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::fclose(out);
    if (WIFEXITED(status)) {
        played.exitCode = WEXITSTATUS(status);
        played.killed = false;
    }
    return played;
}

// Killed once it wrote `killAfter` lines (never when 0).
Played Play(const std::vector<std::string>& args, int killAfter) {
    if (killAfter <= 0) return Play(args, nullptr);
    return Play(args, [killAfter](const std::vector<std::string>& lines) {
        return static_cast<int>(lines.size()) >= killAfter;
    });
}

std::optional<std::string> StoredRun(const std::filesystem::path& folder) {
    platform::SqliteSaveDataStore store(folder);
    return store.Read("GameplayData");
}

TEST(KillAndResumeTest, ARunKilledAgainAndAgainResumesFromASaveItLoggedAndEnds) {
    platform::testing::TempFolder folder;
    const std::vector<std::string> args{CLAWRUN_EXE,  "--run",      "--scripted-battles",   "--seed",
                                        "1",          "--save-dir", folder.Path().string(), "--trace",
                                        "/dev/stdout"};
    const int wanted = LightBattles() ? 5 : 20;
    std::mt19937 random(20240601);  // the test's own draws of when to kill
    int kills = 0;
    std::optional<uint64_t> stored;
    Played last;
    for (int round = 0; round < 200; ++round) {
        const int killAfter = kills < wanted ? 2 + static_cast<int>(random() % 5) : 0;
        last = Play(args, killAfter);
        // The save file always opens, and holds a save this process (or the one before) logged.
        std::optional<std::string> text;
        ASSERT_NO_THROW(text = StoredRun(folder.Path())) << "after round " << round;
        std::set<uint64_t> logged;
        if (stored) logged.insert(*stored);
        for (const auto& line : last.lines)
            if (auto hash = SavedHash(line)) logged.insert(*hash);
        if (!last.killed) break;
        ++kills;
        // Killed while it printed its end: the run is over and its record gone.
        const bool ended = std::any_of(last.lines.begin(), last.lines.end(), [](const std::string& line) {
            return line.rfind("Win in ", 0) == 0 || line.rfind("Lose in ", 0) == 0;
        });
        if (ended && !text) {
            last.killed = false;
            last.exitCode = 0;
            break;
        }
        if (!text) {
            // Killed before its first save: nothing stored yet.
            EXPECT_FALSE(stored) << "the stored run vanished in round " << round;
            continue;
        }
        const uint64_t hash = Quendar::Core::Fnv1a64(*text);
        EXPECT_TRUE(logged.count(hash)) << "round " << round << ": the stored run is no save the run logged";
        stored = hash;
    }
    EXPECT_GE(kills, wanted);
    ASSERT_FALSE(last.killed);
    EXPECT_EQ(last.exitCode, 0);
    const bool won = std::any_of(last.lines.begin(), last.lines.end(), [](const std::string& line) {
        return line.rfind("Win in ", 0) == 0 || line.rfind("Lose in ", 0) == 0;
    });
    EXPECT_TRUE(won) << "the last process printed no result";
    // The run ended: nothing is left to resume.
    EXPECT_FALSE(StoredRun(folder.Path()));
}

// A fortune's raise on entering lives in the run's record only until the day ends: killed while
// that day waits for its choice, the run plays on from the save before the day and the raise
// comes once, not on top of a stored one.
TEST(KillAndResumeTest, AFortuneKilledBeforeItsChoiceRaisesItsStatOnceWhenResumed) {
    platform::testing::TempFolder folder;
    const std::vector<std::string> args{
        FORTUNE_RUN_EXE,        "--run",   "--scripted-battles", "--seed", "1", "--save-dir",
        folder.Path().string(), "--trace", "/dev/stdout"};
    auto holding = args;
    holding.push_back("--hold-at-fortune");
    const Played killed = Play(holding, [](const std::vector<std::string>& lines) {
        return lines.back() == "fortune waits for its choice";
    });
    ASSERT_TRUE(killed.killed) << "the run never held at a fortune";
    auto raisedOn = [](const Played& played) {
        for (const auto& line : played.lines)
            if (line.rfind("fortune entered on day ", 0) == 0) return line;
        return std::string();
    };
    const std::string raised = raisedOn(killed);
    ASSERT_FALSE(raised.empty());

    // What is stored is a save the run logged before the fortune's day opened.
    const auto text = StoredRun(folder.Path());
    ASSERT_TRUE(text);
    std::set<uint64_t> logged;
    for (const auto& line : killed.lines)
        if (auto hash = SavedHash(line)) logged.insert(*hash);
    EXPECT_TRUE(logged.count(Quendar::Core::Fnv1a64(*text)));

    const Played resumed = Play(args, nullptr);
    EXPECT_EQ(resumed.exitCode, 0);
    EXPECT_TRUE(std::any_of(resumed.lines.begin(), resumed.lines.end(), [](const std::string& line) {
        return line.rfind("resuming the run stored in ", 0) == 0;
    }));
    // The same day, from the same attack to the same raised one.
    EXPECT_EQ(raisedOn(resumed), raised);
    EXPECT_FALSE(StoredRun(folder.Path())) << "the run ended and left its record";
}

}  // namespace

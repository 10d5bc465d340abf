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

// The lines of `lines` from line `from` up to the next day entered.
std::vector<std::string> DayTrace(const std::vector<std::string>& lines, size_t from) {
    std::vector<std::string> day;
    for (size_t i = from; i < lines.size() && (i == from || lines[i].rfind("step day ", 0) != 0); ++i)
        day.push_back(lines[i]);
    return day;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) kept.push_back(line);
    return kept;
}

// The end of the printed line of day `stage` ("hero 231/250, gold 70, items 9, perks 1"), or "".
std::string DayEnd(const std::vector<std::string>& lines, int32_t stage) {
    const std::string day = "day " + std::to_string(stage) + " ";
    for (const auto& line : lines)
        if (line.rfind(day, 0) == 0) {
            const auto at = line.rfind("; hero ");
            return at == std::string::npos ? line : line.substr(at + 2);
        }
    return {};
}

// The save the reward step takes as it opens after a won battle holds that battle's result: a run
// killed right after it and started again goes on at the reward, without fighting again, offers
// what the run offered uninterrupted and ends the day as it did. On scripted battles and on the
// claw machine, whose fights would not go the same way twice.
TEST(KillAndResumeTest, ARunKilledAfterTheRewardSaveOfAWonBattleResumesAtTheRewardAndEndsTheDayAlike) {
    struct Case {
        const char* name;
        std::vector<std::string> battles;
    };
    const Case cases[] = {{"scripted battles", {"--scripted-battles"}},
                          {"the claw machine", {"--chapter", "1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto args = [&c](const platform::testing::TempFolder& folder) {
            std::vector<std::string> args{CLAWRUN_EXE, "--run",      "--seed",     "1",
                                          "--class",   "1",          "--save-dir", folder.Path().string(),
                                          "--trace",   "/dev/stdout"};
            args.insert(args.end(), c.battles.begin(), c.battles.end());
            return args;
        };
        // Uninterrupted: the first battle day's reward save, what the day offered and how it ended.
        platform::testing::TempFolder whole;
        const Played run = Play(args(whole), 0);
        ASSERT_EQ(run.exitCode, 0);
        int32_t stage = -1;
        std::string dayType;
        size_t saveAt = 0;
        for (size_t i = 0; i < run.lines.size() && stage < 0; ++i) {
            const auto& line = run.lines[i];
            if (line.rfind("step day ", 0) == 0) dayType = line;
            if (line.find("RewardingStageEventState") != std::string::npos && SavedHash(line) &&
                dayType.find("Battle") != std::string::npos) {
                stage = std::stoi(line.substr(std::string("save at stage ").size()));
                saveAt = i;
            }
        }
        ASSERT_GE(stage, 0) << "no battle day with a reward";
        const std::string saveLine = run.lines[saveAt];
        const auto offered = Starting(DayTrace(run.lines, saveAt), "step offers ");
        ASSERT_FALSE(offered.empty());
        const std::string ended = DayEnd(run.lines, stage);
        ASSERT_FALSE(ended.empty());

        // Killed once a line after that save is written (the save is stored before it). A loaded
        // machine may let the process run past the day's next save first: then it is played again.
        std::optional<platform::testing::TempFolder> folder;
        for (int attempt = 0; attempt < 5; ++attempt) {
            folder.emplace();
            const Played killed = Play(args(*folder), [&saveLine](const std::vector<std::string>& lines) {
                return lines.size() >= 2 && lines[lines.size() - 2] == saveLine;
            });
            ASSERT_TRUE(killed.killed);
            const auto text = StoredRun(folder->Path());
            ASSERT_TRUE(text);
            if (Quendar::Core::Fnv1a64(*text) == SavedHash(saveLine)) break;
            folder.reset();
        }
        ASSERT_TRUE(folder) << "the run never stopped at its reward's save";

        const Played resumed = Play(args(*folder), 0);
        ASSERT_EQ(resumed.exitCode, 0);
        size_t from = resumed.lines.size();
        for (size_t i = 0; i < resumed.lines.size(); ++i)
            if (resumed.lines[i].rfind("step ", 0) == 0) {
                from = i;
                break;
            }
        ASSERT_LT(from, resumed.lines.size());
        const auto day = DayTrace(resumed.lines, from);
        // The day goes on at its reward: no dialogue of the event before it, no battle.
        const auto said = Starting(day, "step Description ");
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.front(), "step Description open-reward-storytelling");
        EXPECT_TRUE(Starting(resumed.lines, "battle on day " + std::to_string(stage) + " ").empty());
        EXPECT_EQ(Starting(day, "step offers "), offered);
        EXPECT_EQ(DayEnd(resumed.lines, stage), ended);
        EXPECT_FALSE(StoredRun(folder->Path())) << "the run ended and left its record";
    }
}

}  // namespace

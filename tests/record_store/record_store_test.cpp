// The save file under real processes: a writer killed at a hundred moments across its commits
// leaves whole generations; SIGTERM writes every requested save; the game's start-up on a damaged,
// foreign, newer or unreachable file; a pause puts a save on disk before the next frame.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/frame_loop.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/save_file_testing.h"
#include "platform/storage/testing/temp_folder.h"
#include "record_text.h"

namespace {

using namespace record_store_test;
using platform::testing::AsideFiles;
using platform::testing::RawExec;
using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;

// SQLite returns a single row "ok" for a sound file and otherwise rows of problems, of which the
// first is enough here. Read-only, so the check itself cannot create or repair the file.
std::string QuickCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
    sqlite3_stmt* stmt = nullptr;
    std::string answer = "no answer";
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text from sqlite3_column_text belongs to the statement, so `answer` has to hold its own
    // copy before this call. When the prepare failed, `stmt` is still null, which sqlite3_finalize
    // accepts.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return answer;
}

// A child process with its stdout on a pipe (and its stderr too when `mergeStderr`).
struct Child {
    // Positive while the child still has to be reaped, -1 once it has been; the destructor relies
    // on this.
    pid_t pid = -1;
    FILE* out = nullptr;

    // Forks, points the child's output at the pipe and replaces the child with `args[0]`, which is
    // run as a path without a PATH search. The parent closes its copy of the write end: otherwise
    // reading would never reach the end of the output, even after the child died. If the exec
    // fails, the child exits with 127.
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env, bool mergeStderr) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe");
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            if (mergeStderr) ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            // putenv keeps the pointer instead of copying, so the strings must live until the
            // exec; `env` does. It runs after the fork, so the test's own environment stays as it
            // was.
            for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out = ::fdopen(fds[0], "r");
    }
    // A child still running here was left by a failed expectation: it is killed, so the test ends.
    ~Child() {
        if (out) std::fclose(out);
        if (pid > 0) {
            // With WNOHANG, waitpid answers 0 only for a child that is still running. That child
            // gets SIGKILL and is reaped below; any other answer leaves nothing to wait for.
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == 0)
                ::kill(pid, SIGKILL);
            else
                pid = -1;
        }
        if (pid > 0) Wait();
    }
    // The next line without its newline; none at the end of the output.
    std::optional<std::string> Line() {
        char* line = nullptr;
        size_t cap = 0;
        const ssize_t n = ::getline(&line, &cap, out);
        std::optional<std::string> text;
        // getline counts the newline, so "apply\n" gives n = 6 and a text of 5 characters. A last
        // line cut off before its newline keeps all its characters.
        if (n >= 0) text = std::string(line, static_cast<size_t>(n) - (n > 0 && line[n - 1] == '\n'));
        std::free(line);
        return text;
    }
    // Reads until the child's end of the pipe closes, giving each line a newline, even a last one
    // that had none. Call it before Wait: a child that filled the pipe would block on its output
    // and never exit.
    std::string Rest() {
        std::string all;
        while (auto line = Line()) all += *line + "\n";
        return all;
    }
    // The exit status as waitpid gives it.
    int Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The system may give the number to another process once the child is reaped, so the
        // destructor must not signal it.
        pid = -1;
        return status;
    }
};

// What the file holds after the writer died: each key's generation (none: missing or broken).
struct Found {
    // Indexed by key number, as `present` is. A record that is there but broken has `present` true
    // and no generation, which tells it from a key never written.
    std::vector<std::optional<int64_t>> generations;
    std::vector<bool> present;
    // The highest generation of any whole record; 0 when there is none, as the writers start at 1.
    int64_t newest = 0;
};

// Opens the folder through the store first, so whatever a killed writer left behind is recovered
// as in a normal start, and only then checks the file over a second connection. An empty report
// means the store had nothing to say about the file.
Found Inspect(const std::filesystem::path& folder) {
    Found found;
    platform::SqliteSaveDataStore store(folder);  // opened the normal way
    EXPECT_EQ(store.OpenReport(), "");
    EXPECT_EQ(QuickCheck(folder / "save.db"), "ok");
    for (int k = 0; k < kKeys; ++k) {
        auto text = store.Read(KeyName(k));
        found.present.push_back(text.has_value());
        // GenerationOf builds the whole record anew and compares it, so a truncated or mixed value
        // counts as no generation.
        found.generations.push_back(text ? GenerationOf(k, *text) : std::nullopt);
        if (found.generations.back()) found.newest = std::max(found.newest, *found.generations.back());
    }
    return found;
}

// All runs share one folder, so each writer starts on what the killed one before it left.
// `confirmed` is the floor that no later inspection may fall below.
TEST(RecordStoreCrash, AWriterKilledAtAHundredMomentsLeavesWholeGenerations) {
    TempFolder folder;
    int64_t next = 1;
    int64_t confirmed = 0;  // the newest generation any writer printed as written
    int kills = 0, midCommit = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " from generation " + std::to_string(next));
        Child writer({CRASH_WRITER, folder.Path().string(), std::to_string(next), "kill"}, {}, false);
        // Spread over the commits of a writer's life: the 1st to the 9th commit it starts, and
        // every third run just after a generation was confirmed instead.
        const int target = 1 + run % 9;
        // Runs 2, 5 and 8 of each nine have targets 3, 6 and 9, and are killed after the 2nd, 3rd
        // and 5th "gen" line. Run 0 is killed at its first "apply", run 1 at its second.
        const bool atConfirmation = run % 3 == 2;
        int applies = 0, gens = 0;
        while (auto line = writer.Line()) {
            if (line->rfind("gen ", 0) == 0) {
                confirmed = std::max<int64_t>(confirmed, std::stoll(line->substr(4)));
                if (atConfirmation && ++gens == (target + 1) / 2) break;
            } else if (*line == "apply" && !atConfirmation && ++applies == target) {
                // "apply" is printed just before the store is called, so the kill lands around
                // that commit: before, during or shortly after it.
                ++midCommit;
                break;
            }
        }
        ::kill(writer.pid, SIGKILL);
        const int status = writer.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own: " << status;
        ++kills;

        const Found found = Inspect(folder.Path());
        EXPECT_TRUE(AsideFiles(folder.Path()).empty());
        for (int k = 0; k < kKeys; ++k) {
            // Until a generation is confirmed, a key may be missing, but a record that is present
            // must still be whole.
            if (confirmed == 0 && !found.present[k]) continue;  // nothing confirmed yet
            ASSERT_TRUE(found.generations[k].has_value())
                << KeyName(k) << " is missing or not a whole record";
            // Not equality: a commit may have finished after the last "gen" line read here.
            EXPECT_GE(*found.generations[k], confirmed) << KeyName(k);
        }
        // The keys of the group belong to one generation (or are all still missing).
        for (int k = 1; k < kGroupKeys; ++k)
            EXPECT_EQ(found.generations[k], found.generations[0]) << KeyName(k);
        // The next writer starts above everything on disk, so a generation number never comes from
        // two writers. If nothing was written, newest is 0 and `next` stays where it was.
        next = std::max(next, found.newest + 1);
    }
    EXPECT_EQ(kills, 100);
    // 33 of the 100 runs wait for a confirmation, which leaves 67 that can stop at an "apply".
    EXPECT_GE(midCommit, 60);
    EXPECT_GT(confirmed, 50);
}

TEST(RecordStoreCrash, SigtermWritesEveryRequestedSave) {
    TempFolder folder;
    {
        Child writer({CRASH_WRITER, folder.Path().string(), "41", "term"}, {}, false);
        // This line comes after the signal handlers are installed and the saves requested; an
        // earlier SIGTERM could end the process with nothing queued.
        ASSERT_EQ(writer.Line(), "requested 41");
        ::kill(writer.pid, SIGTERM);
        const int status = writer.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        // The writer returns 0 only when its queue has no unwritten save left after the quit path.
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const Found found = Inspect(folder.Path());
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(found.generations[k], 41) << KeyName(k);
}

// No frame is stepped between the request and the read, so the pause alone has to commit the save.
TEST(RecordStorePause, ASaveIsOnDiskBeforeTheNextFrame) {
    platform::FrameLoop::ResetForTesting();
    TempFolder folder;
    {
        platform::SqliteSaveDataStore store(folder.Path());
        platform::SaveQueue queue(store);
        queue.RequestSave("GameplayData", [] { return std::string("{\"Version\":4}"); });
        platform::FrameLoop::Main().SetPaused(true);
        // Another connection sees it: it is committed, not just queued.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((folder / "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = 'GameplayData'", -1, &stmt,
                                     nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "{\"Version\":4}");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    platform::FrameLoop::ResetForTesting();
}

// `clawrun --frames 120` with its data home in `home`: exit code and everything it printed.
std::pair<int, std::string> RunGame(const std::filesystem::path& home) {
    Child game({CLAWRUN, "--frames", "120"}, {"CLAWRUN_DATA_HOME=" + home.string()}, true);
    // Output first, then the status, as Rest needs. A game ended by a signal gives 128 plus its
    // number, such as 139 for signal 11.
    std::string output = game.Rest();
    const int status = game.Wait();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

// `clawrun --saves` over `home`.
std::pair<int, std::string> RunSaves(const std::filesystem::path& home) {
    Child saves({CLAWRUN, "--saves"}, {"CLAWRUN_DATA_HOME=" + home.string()}, true);
    std::string output = saves.Rest();
    const int status = saves.Wait();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), output};
}

// The bytes are read after the store has closed, so that save.db alone holds the records and no
// side file is needed. Twelve values of 3000 bytes spread over many pages, which gives the damage
// cases something to hit.
std::string RealFile() {
    TempFolder scratch;
    {
        platform::SqliteSaveDataStore store(scratch.Path());
        std::vector<platform::StoreChange> changes;
        for (int i = 0; i < 12; ++i) changes.push_back({"Key" + std::to_string(i), std::string(3000, 'r')});
        store.Apply(changes);
    }
    return ReadBytes(scratch / "save.db");
}

TEST(RecordStoreStart, TheGameOnADamagedForeignNewerOrUnreachableFile) {
    const std::string real = RealFile();
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& home)> prepare;
        // 0: the file is set aside and the game starts on a new one. 1: the game refuses to start
        // and leaves what is there alone.
        int exit;
        const char* reason;  // damage with a known reason; nullptr: any
    };
    auto ours = std::to_string(platform::SqliteSaveDataStore::kApplicationId);
    const std::vector<Case> cases = {
        {"garbage", [](auto& h) { WriteBytes(h / "save.db", std::string(9000, '\x3c')); }, 0,
         "file is not a database"},
        {"first half", [&](auto& h) { WriteBytes(h / "save.db", real.substr(0, real.size() / 2)); }, 0,
         nullptr},
        {"zeroed table page",
         [&](auto& h) {
             // The first 4096 bytes, with SQLite's header, stay intact, so the file still looks
             // like a database and the damage lies further in.
             auto bytes = real;
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\0');
             WriteBytes(h / "save.db", bytes);
         },
         0, nullptr},
        {"another application id",
         [](auto& h) { RawExec(h / "save.db", "PRAGMA application_id=1234; CREATE TABLE t(x);"); }, 0,
         "it belongs to another application (application id 1234)"},
        {"newer format",
         [&](auto& h) {
             WriteBytes(h / "save.db", real);
             RawExec(h / "save.db", "PRAGMA user_version=2;");
         },
         1, nullptr},
        {"unwritable folder", [](auto&) {}, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        auto home = root / "home";
        std::filesystem::create_directories(home);
        c.prepare(home);
        // A std::string, so that comparing it with `c.name` compares the text and not two
        // pointers.
        const std::string unwritable = "unwritable folder";
        if (c.name == unwritable) {
            if (::geteuid() == 0) {
                // Permissions do not stop root: a data home behind a plain file cannot be made.
                WriteBytes(root / "blocker", "");
                home = root / "blocker" / "home";
            } else {
                std::filesystem::permissions(
                    home, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            }
        }
        const auto file = home / "save.db";
        // Taken before any program runs; the checks below use it to show that the file was left
        // alone or set aside byte for byte.
        const std::string before = std::filesystem::exists(file) ? ReadBytes(file) : "";

        // The listing only looks: a file it cannot use is described, and nothing is moved.
        if (c.name != unwritable) {
            auto [listed, listing] = RunSaves(home);
            EXPECT_EQ(listed, 1) << listing;
            EXPECT_NE(listing.find("The save file " + file.string()), std::string::npos) << listing;
            EXPECT_TRUE(AsideFiles(home).empty());
            EXPECT_EQ(ReadBytes(file), before);
        }

        auto [code, output] = RunGame(home);
        EXPECT_EQ(code, c.exit) << output;
        if (c.exit == 0) {
            const auto aside = AsideFiles(home);
            ASSERT_FALSE(aside.empty()) << output;
            EXPECT_EQ(ReadBytes(home / aside[0]), before);
            const std::string head = "The save file " + file.string() + " could not be used (";
            const std::string tail = "); it was kept as " + aside[0] + ", and a new save file was started.\n";
            if (c.reason) {
                EXPECT_NE(output.find(head + c.reason + tail), std::string::npos) << output;
            }
            const auto at = output.find(head);
            ASSERT_NE(at, std::string::npos) << output;
            const auto lineEnd = output.find('\n', at);
            // For damage without a fixed reason only both ends of the message are checked. `tail`
            // includes the newline, hence the +1: with the newline at 199 and a tail of 80
            // characters, the comparison covers 120 to 199.
            EXPECT_EQ(output.substr(lineEnd + 1 - tail.size(), tail.size()), tail) << output;
            // The second start finds a sound file and says nothing about it.
            auto [again, second] = RunGame(home);
            EXPECT_EQ(again, 0);
            EXPECT_EQ(second.find("The save file"), std::string::npos) << second;
            EXPECT_EQ(AsideFiles(home).size(), aside.size());
            auto [listed, listing] = RunSaves(home);
            EXPECT_EQ(listed, 0) << listing;
            EXPECT_NE(listing.find("save file: " + file.string() + "\nformat: 1\njournal mode: wal\n"),
                      std::string::npos)
                << listing;
        } else if (c.name == unwritable) {
            EXPECT_NE(output.find("clawrun: cannot open the save file " + file.string() + ": "),
                      std::string::npos)
                << output;
            // Permissions are given back so that the folder can be looked into and removed. Behind
            // the blocker file `home` is no directory, and the check for emptiness is skipped.
            std::filesystem::permissions(root.Path(), std::filesystem::perms::owner_all);
            if (std::filesystem::is_directory(home)) {
                std::filesystem::permissions(home, std::filesystem::perms::owner_all);
                EXPECT_TRUE(std::filesystem::is_empty(home));
            }
        } else {
            EXPECT_NE(
                output.find("The save file " + file.string() +
                            " was written by a newer version of the game (format 2); this version reads "
                            "format 1.\n"),
                std::string::npos)
                << output;
            EXPECT_EQ(ReadBytes(file), before);
            EXPECT_TRUE(AsideFiles(home).empty());
        }
    }
}

TEST(RecordStoreSaves, ListsEachKeyWithItsSizeAndVersion) {
    TempFolder home;
    {
        platform::SqliteSaveDataStore store(home.Path());
        store.Apply(std::vector<platform::StoreChange>{{"GameplayData", "{\"Version\":4}"},
                                                       {"GameplayData.bad.20260101T000000Z", "not json"}});
    }
    auto [code, listing] = RunSaves(home.Path());
    EXPECT_EQ(code, 0);
    // {"Version":4} is 13 bytes long and "not json" 8. A value that is not JSON is listed without
    // a version and does not turn the exit code into a failure.
    EXPECT_NE(listing.find("keys: 2\n  GameplayData: 13 bytes, version 4\n"
                           "  GameplayData.bad.20260101T000000Z: 8 bytes, no version\n"),
              std::string::npos)
        << listing;
    EXPECT_TRUE(AsideFiles(home.Path()).size() == 0);
}

}  // namespace

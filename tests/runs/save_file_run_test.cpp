// The command line's run on a real save file that is damaged, blocked or cut short: each case says
// what happened in a line, and no byte the player had is lost.
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/utilities/fnv_hash.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/save_file_testing.h"
#include "platform/storage/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::AsideFiles;
using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;

struct Ran {
    int exitCode = -1;
    bool killed = false;
    std::string out;  // stdout and stderr, in the order written
    std::vector<std::string> lines;
};

// Runs clawrun with `args`; killed with SIGKILL once `killAt` holds for the lines so far.
Ran Clawrun(const std::vector<std::string>& args,
            const std::function<bool(const std::vector<std::string>&)>& killAt = nullptr) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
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
    for (int c; (c = std::fgetc(out)) != EOF;) {
        ran.out += static_cast<char>(c);
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        ran.lines.push_back(std::move(line));
        line.clear();
        if (killAt && !ran.killed && killAt(ran.lines)) {
            ::kill(child, SIGKILL);
            ran.killed = true;
        }
    }
    std::fclose(out);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        ran.exitCode = WEXITSTATUS(status);
        ran.killed = false;
    }
    return ran;
}

std::vector<std::string> RunArgs(const fs::path& folder) {
    return {"--run", "--scripted-battles", "--seed", "1", "--save-dir", folder.string()};
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A run record of the game's own making: the new run of class 1 on seed 1.
std::string NewRunText() {
    const Ran made = Clawrun({"--new-run-save", "--seed", "1", "--class", "1"});
    EXPECT_EQ(made.exitCode, 0) << made.out;
    for (const auto& line : made.lines)
        if (line.rfind("{\"Version\"", 0) == 0) return line;
    ADD_FAILURE() << "no record printed: " << made.out;
    return {};
}

void Store(const fs::path& folder, const std::string& key, const std::string& text) {
    platform::SqliteSaveDataStore store(folder);
    store.Write(key, text);
}

std::vector<std::string> BadKeys(const fs::path& folder) {
    platform::SqliteSaveDataStore store(folder);
    std::vector<std::string> keys;
    for (const auto& key : store.Keys())
        if (key.rfind("GameplayData.bad.", 0) == 0) keys.push_back(key);
    return keys;
}

// A stored run that reads with a member error resumes with its fallback, and its text is kept
// aside once before anything is written over it.
TEST(SaveFileRunTest, ADamagedStoredRunIsResumedWithItsTextKeptOnce) {
    TempFolder folder;
    std::string damaged = NewRunText();
    const auto at = damaged.find("\"rank\":0");
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, 8, "\"rank\":-1");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second round: killed before its first save, the run comes back to the same text.
        Store(folder.Path(), "GameplayData", damaged);
        const Ran ran = Clawrun(RunArgs(folder.Path()));
        EXPECT_EQ(ran.exitCode, 0) << ran.out;
        EXPECT_NE(ran.out.find("Rank -1 is below 0; 0 is kept."), std::string::npos) << ran.out;
        EXPECT_NE(ran.out.find("resuming the run stored in "), std::string::npos) << ran.out;
        const auto bad = BadKeys(folder.Path());
        ASSERT_EQ(bad.size(), 1u);
        platform::SqliteSaveDataStore store(folder.Path());
        EXPECT_EQ(store.Read(bad[0]), damaged);
        if (round == 0) {
            EXPECT_NE(ran.out.find("Stored record GameplayData was read with 1 member error; its text was "
                                   "kept under " +
                                   bad[0] + "."),
                      std::string::npos)
                << ran.out;
        }
    }
}

// A save file that cannot be used is set aside whole and said, the way the game's start says it.
TEST(SaveFileRunTest, ADamagedEmptyOrShortSaveFileIsSetAsideAndSaid) {
    std::string real;
    {
        TempFolder scratch;
        Store(scratch.Path(), "ShopData", std::string(3000, 's'));
        real = ReadBytes(scratch / "save.db");
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string flipped = real;
    flipped[0] = static_cast<char>(flipped[0] ^ 0xff);
    const std::vector<Case> cases = {
        {"byte 0 flipped", flipped, "file is not a database"},
        {"one byte", "x", "it is only 1 byte long"},
        {"no bytes", "", "it is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "save.db";
        WriteBytes(file, c.bytes);
        const Ran ran = Clawrun(RunArgs(folder.Path()));
        EXPECT_EQ(ran.exitCode, 0) << ran.out;
        const auto aside = AsideFiles(folder.Path());
        ASSERT_EQ(aside.size(), 1u) << ran.out;
        EXPECT_EQ(ReadBytes(folder / aside[0]), c.bytes);
        EXPECT_NE(ran.out.find("The save file " + file.string() + " could not be used (" + c.reason +
                               "); it was kept as " + aside[0] + ", and a new save file was started.\n"),
                  std::string::npos)
            << ran.out;
        // The new file is sound: the next run says nothing of it.
        const Ran again = Clawrun(RunArgs(folder.Path()));
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_EQ(again.out.find("The save file"), std::string::npos) << again.out;
    }
}

// Makes `file` unwritable even to root (immutable); false when this system does not allow it.
bool MakeImmutable(const fs::path& file, bool immutable) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Saves that cannot be written are said once and counted, and the command fails.
TEST(SaveFileRunTest, ARunOnAReadOnlySaveFileSaysSoAndExits1) {
    TempFolder folder;
    Store(folder.Path(), "ShopData", "{}");
    const auto file = folder / "save.db";
    const std::string before = ReadBytes(file);
    bool immutable = MakeImmutable(file, true);
    if (!immutable) {
        if (::geteuid() == 0) GTEST_SKIP() << "root and no immutable files here: nothing is read-only";
        fs::permissions(file, fs::perms::owner_read);
    }
    const Ran ran = Clawrun(RunArgs(folder.Path()));
    if (immutable)
        MakeImmutable(file, false);
    else
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ran.exitCode, 1) << ran.out;
    EXPECT_NE(ran.out.find("clawrun: the save file " + file.string() +
                           " cannot be written: the file is read-only\n"),
              std::string::npos)
        << ran.out;
    EXPECT_NE(ran.out.find("clawrun: a save of the run was not written: Could not write the save file " +
                           file.string() + ": attempt to write a readonly database"),
              std::string::npos)
        << ran.out;
    EXPECT_EQ(Count(ran.out, "a save of the run was not written"), 1u) << ran.out;
    // Every save of the run failed, and the last line says how many.
    int failed = 0;
    int made = 0;
    const auto last = ran.out.rfind("clawrun: ");
    ASSERT_NE(last, std::string::npos);
    const std::string tail = " saves of the run were not written to " + file.string() + "\n";
    ASSERT_EQ(std::sscanf(ran.out.c_str() + last, "clawrun: %d of %d", &failed, &made), 2) << ran.out;
    EXPECT_GT(failed, 1);
    EXPECT_EQ(failed, made);
    EXPECT_EQ(ran.out.substr(ran.out.size() - tail.size()), tail) << ran.out;
    EXPECT_EQ(ReadBytes(file), before);
}

// Another process holding the file's write lock: said at start-up, and no run plays into the slot.
TEST(SaveFileRunTest, ARunOnALockedSaveFileSaysSoAtStartAndExits1) {
    TempFolder folder;
    const std::string stored = NewRunText();
    Store(folder.Path(), "GameplayData", stored);
    const auto file = folder / "save.db";
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Ran ran = Clawrun(RunArgs(folder.Path()));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(ran.exitCode, 1) << ran.out;
    EXPECT_NE(ran.out.find("clawrun: the save file " + file.string() +
                           " cannot be written: another process holds its lock (database is locked); the "
                           "run was not started\n"),
              std::string::npos)
        << ran.out;
    EXPECT_EQ(ran.out.find("day 0"), std::string::npos) << ran.out;
    platform::SqliteSaveDataStore store(folder.Path());
    EXPECT_EQ(store.Read("GameplayData"), stored);
}

// The commands that start the meta game on the player's file say a lock at start, play on, and
// exit 1 when their saves could not be written at quit; every record the file held is kept.
TEST(SaveFileRunTest, TheMetaCommandsOnALockedSaveFileSayItAndExit1) {
    TempFolder folder;
    const auto file = folder / "save.db";
    ::setenv("CLAWRUN_DATA_HOME", folder.Path().c_str(), 1);
    const Ran first = Clawrun({"--meta"});
    ASSERT_EQ(first.exitCode, 0) << first.out;
    std::vector<std::pair<std::string, std::optional<std::string>>> records;
    {
        platform::SqliteSaveDataStore store(folder.Path());
        for (const auto& key : store.Keys()) records.emplace_back(key, store.Read(key));
    }
    ASSERT_FALSE(records.empty());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The headless game opens the file once its tables are loaded, well within 600 frames; booted
    // as a veteran it writes the tutorials' record at once, so a save is always asked for.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--meta"},
          std::vector<std::string>{"--boot", "--from", "menu", "--frames", "600"}}) {
        SCOPED_TRACE(args.front());
        const Ran ran = Clawrun(args);
        EXPECT_EQ(ran.exitCode, 1) << ran.out;
        EXPECT_NE(ran.out.find("clawrun: the save file " + file.string() +
                               " cannot be written: another process holds its lock (database is locked)\n"),
                  std::string::npos)
            << ran.out;
        EXPECT_NE(ran.out.find("saves could not be written"), std::string::npos) << ran.out;
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ::unsetenv("CLAWRUN_DATA_HOME");
    platform::SqliteSaveDataStore store(folder.Path());
    for (const auto& [key, text] : records) EXPECT_EQ(store.Read(key), text) << key;
}

// The hash a trace's save line names: "save at stage 3 in ..., text 0x0123456789abcdef".
std::optional<uint64_t> SavedHash(const std::string& line) {
    if (line.rfind("save at stage ", 0) != 0) return std::nullopt;
    const auto at = line.rfind(", text 0x");
    if (at == std::string::npos) return std::nullopt;
    return std::strtoull(line.c_str() + at + 9, nullptr, 16);
}

// Killed after a run save, with its -wal then damaged in every way: what was committed before
// the kill is in the file itself, so the run read back is still one the run saved.
TEST(SaveFileRunTest, ADamagedJournalAfterAKillLosesNoCommittedSave) {
    TempFolder pristine;
    auto args = RunArgs(pristine.Path());
    args.insert(args.end(), {"--trace", "/dev/stdout"});
    int saves = 0;
    const Ran killed = Clawrun(
        args, [&](const std::vector<std::string>& lines) { return SavedHash(lines.back()) && ++saves == 6; });
    ASSERT_TRUE(killed.killed) << killed.out;
    std::vector<uint64_t> logged;
    for (const auto& line : killed.lines)
        if (auto hash = SavedHash(line)) logged.push_back(*hash);
    ASSERT_GE(logged.size(), 6u);
    const auto wal = pristine / "save.db-wal";
    const std::string log = fs::exists(wal) ? ReadBytes(wal) : std::string();

    struct Case {
        const char* name;
        std::function<void(const fs::path& wal)> damage;
    };
    auto flip = [&](size_t count) {
        return [&log, count](const fs::path& at) {
            std::string bytes = log.empty() ? std::string(4096, '\0') : log;
            for (size_t i = 0; i < count; ++i) bytes[(i * 7919) % bytes.size()] ^= 0x55;
            WriteBytes(at, bytes);
        };
    };
    const std::vector<Case> cases = {
        {"as left", [](const fs::path&) {}},
        {"12 bytes flipped", flip(12)},
        {"cut to half", [&](const fs::path& at) { WriteBytes(at, log.substr(0, log.size() / 2)); }},
        {"cut to 100 bytes", [&](const fs::path& at) { WriteBytes(at, log.substr(0, 100)); }},
        {"garbage", [](const fs::path& at) { WriteBytes(at, std::string(955 * 1024, '\x3c')); }},
        {"deleted", [](const fs::path& at) { fs::remove(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (const auto& entry : fs::directory_iterator(pristine.Path()))
            fs::copy_file(entry.path(), folder / entry.path().filename());
        c.damage(folder / "save.db-wal");
        platform::SqliteSaveDataStore store(folder.Path());
        EXPECT_EQ(store.OpenReport(), "");
        const auto text = store.Read("GameplayData");
        ASSERT_TRUE(text) << "the run's saves are gone";
        const uint64_t hash = Quendar::Core::Fnv1a64(*text);
        // The kill may land between a save's line and its commit: the save before it then stands.
        const auto found = std::find(logged.begin(), logged.end(), hash);
        ASSERT_NE(found, logged.end()) << "the stored run is no save the run logged";
        EXPECT_GE(found - logged.begin(), static_cast<std::ptrdiff_t>(logged.size()) - 2)
            << "an older save came back";
    }
}

// The resume path holds a stored run to the same limit as the reader of a run file.
TEST(SaveFileRunTest, AStoredRunOverTheRecordLimitIsRefused) {
    TempFolder folder;
    std::string huge = NewRunText();
    huge.append((size_t{20} << 20) - huge.size(), ' ');
    Store(folder.Path(), "GameplayData", huge);
    const Ran ran = Clawrun(RunArgs(folder.Path()));
    EXPECT_EQ(ran.exitCode, 1) << ran.out.substr(0, 2000);
    EXPECT_NE(
        ran.out.find("clawrun: the stored run in " + folder.Path().string() + " cannot be resumed: it is " +
                     std::to_string(huge.size()) + " bytes, over the record limit of 16 MiB\n"),
        std::string::npos)
        << ran.out.substr(0, 2000);
    platform::SqliteSaveDataStore store(folder.Path());
    EXPECT_EQ(store.Read("GameplayData"), huge);
}

}  // namespace

/*
 * Runs the save store against real files in throwaway folders and checks both what its calls
 * return and what is left on disk. Many tests open a store in an inner block so that its
 * destructor closes the file, then alter that file through a plain SQLite connection or as raw
 * bytes and open it again. That order matters: after a clean close save.db alone holds the data,
 * so its bytes can be copied or compared. Others set a store beside a second connection or a
 * second store to see how locks and simultaneous opens are handled.
 */
#include "platform/storage/sqlite_save_data_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/storage/testing/save_file_testing.h"
#include "platform/storage/testing/temp_folder.h"

namespace platform {
namespace {

using testing::AsideFiles;
using testing::RawExec;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Masks off the file type and keeps the permission bits. If stat fails, the zeroed struct gives 0,
// which matches neither 0600 nor 0700.
mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// A real save file of a few pages, closed cleanly (its log folded in).
std::string MakeRealFile(const std::filesystem::path& folder) {
    {
        // The inner block closes the store before the bytes are read. Twelve values of 3000 bytes
        // make 36000, so the file reaches well past offset 8192, where the zeroed-page case stops
        // overwriting.
        SqliteSaveDataStore store(folder);
        std::vector<StoreChange> changes;
        for (int i = 0; i < 12; ++i)
            changes.push_back({"Key" + std::to_string(i), std::string(3000, static_cast<char>('a' + i))});
        store.Apply(changes);
    }
    return ReadBytes(folder / "save.db");
}

TEST(SqliteSaveDataStoreTest, BatchesLastAcrossRestartsAndFailWhole) {
    TempFolder folder;
    {
        SqliteSaveDataStore store(folder.Path());
        EXPECT_TRUE(store.OpenReport().empty());
        EXPECT_EQ(store.Format(), 1);
        EXPECT_EQ(store.JournalMode(), "wal");
        EXPECT_FALSE(store.Has("A"));
        EXPECT_EQ(store.Read("A"), std::nullopt);
        // The explicit length keeps the bytes after the first NUL. The text is 19 bytes long, and
        // 20 takes in the literal's own terminator, so the value ends in a NUL as well.
        std::string binary("with\0nul and \xff byte", 20);
        // C is set and then removed within one batch. Changes take effect in order, so Keys()
        // after the restart lists A and B without it.
        store.Apply(std::vector<StoreChange>{{"A", "1"}, {"B", binary}, {"C", "3"}, {"C", std::nullopt}});
        EXPECT_EQ(store.Read("B"), binary);
        store.Write("A", "2");
    }
    // Only the main file is left after a clean close.
    EXPECT_FALSE(std::filesystem::exists(folder / "save.db-wal"));
    {
        SqliteSaveDataStore store(folder.Path());
        EXPECT_EQ(store.Read("A"), "2");
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"A", "B"}));
    }
    // A change that fails part-way through a batch leaves the store as it was.
    RawExec(folder / "save.db",
            "CREATE TRIGGER poison BEFORE INSERT ON records WHEN NEW.key = 'poison' "
            "BEGIN SELECT RAISE(ABORT, 'poisoned'); END;");
    SqliteSaveDataStore store(folder.Path());
    try {
        // The failing change comes last, so A=3 and the removal of B have already run inside the
        // transaction when the trigger aborts it; both must be undone.
        store.Apply(std::vector<StoreChange>{{"A", "3"}, {"B", std::nullopt}, {"poison", "x"}});
        ADD_FAILURE() << "the batch should fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::IO);
        EXPECT_EQ(std::string(e.what()),
                  "Could not write the save file " + (folder / "save.db").string() + ": poisoned");
    }
    EXPECT_EQ(store.Read("A"), "2");
    EXPECT_TRUE(store.Has("B"));
    store.Write("A", "4");  // and the next batch goes through
    EXPECT_EQ(store.Read("A"), "4");
}

TEST(SqliteSaveDataStoreTest, FilesArePrivateWhateverTheUmask) {
    TempFolder folder;
    // With a umask of 0 the system takes no permission bits away, so the modes checked are the
    // store's own doing. The umask belongs to the whole process and is therefore put back.
    const mode_t old = ::umask(0);
    {
        SqliteSaveDataStore store(folder / "made");
        store.Write("A", "1");
        // Checked while the store is open, since a clean close removes the -wal and -shm files.
        for (const char* name : {"save.db", "save.db-wal", "save.db-shm"})
            EXPECT_EQ(ModeOf(folder / "made" / name), 0600u) << name;
    }
    ::umask(old);
    EXPECT_EQ(ModeOf(folder / "made"), 0700u);
}

TEST(SqliteSaveDataStoreTest, ADamagedFileIsSetAsideWholeAndANewOneStarted) {
    // One way to spoil a save file; `real` holds the bytes of a sound one. A null reason leaves
    // the exact cause open, and only the start of the report is compared.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& folder, const std::string& real)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"garbage", [](auto& f, auto&) { WriteBytes(f / "save.db", std::string(10000, '\x5a')); },
         "file is not a database"},
        {"first half",
         [](auto& f, auto& real) { WriteBytes(f / "save.db", real.substr(0, real.size() / 2)); }, nullptr},
        {"zeroed table page",
         [](auto& f, auto& real) {
             auto bytes = real;
             // Wipes bytes 4096 to 8191 and leaves the first 4096 alone, so the database header
             // still reads as sound and the damage has to be found further in.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\0');
             WriteBytes(f / "save.db", bytes);
         },
         nullptr},
        {"another application",
         [](auto& f, auto&) {
             RawExec(f / "save.db", "PRAGMA application_id=42; CREATE TABLE records(key TEXT, value TEXT);");
         },
         "it belongs to another application (application id 42)"},
        {"no table",
         [](auto& f, auto&) {
             RawExec(f / "save.db",
                     "PRAGMA application_id=" + std::to_string(SqliteSaveDataStore::kApplicationId) +
                         "; PRAGMA user_version=1; CREATE TABLE other(x);");
         },
         "it holds no records table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string real;
        {
            TempFolder scratch;
            real = MakeRealFile(scratch.Path());
        }
        c.damage(folder.Path(), real);
        const std::string damaged = ReadBytes(folder / "save.db");
        // Read-only, the damage is only reported.
        try {
            // The read-only opening comes first because the read-write one below renames the file
            // away.
            SqliteSaveDataStore peek(folder.Path(), {SqliteSaveDataStore::Mode::ReadOnly});
            ADD_FAILURE() << "a damaged file should not open read-only";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.GetProblem(), SaveFileError::Problem::Damaged);
        }
        EXPECT_TRUE(AsideFiles(folder.Path()).empty());

        SqliteSaveDataStore store(folder.Path());
        const auto aside = store.AsideName();
        // rfind with position 0 is a starts-with test. It is an ASSERT because the name is used
        // next to find the aside file; an empty name would lead to the folder itself.
        ASSERT_EQ(aside.rfind("save.db.bad.", 0), 0u) << aside;
        EXPECT_EQ(ReadBytes(folder / aside), damaged);
        const std::string file = (folder / "save.db").string();
        if (c.reason)
            EXPECT_EQ(store.OpenReport(), "The save file " + file + " could not be used (" + c.reason +
                                              "); it was kept as " + aside +
                                              ", and a new save file was started.");
        else
            EXPECT_EQ(store.OpenReport().rfind("The save file " + file + " could not be used (", 0), 0u)
                << store.OpenReport();
        EXPECT_FALSE(store.Has("Key0"));
        store.Write("A", "1");
        EXPECT_EQ(store.Read("A"), "1");
    }
}

TEST(SqliteSaveDataStoreTest, TheAsideSetKeepsItsLog) {
    // A file whose last commits are still in its -wal keeps them when set aside.
    TempFolder folder;
    auto file = folder / "save.db";
    {
        SqliteSaveDataStore store(folder.Path());
        store.Write("A", "1");
    }
    RawExec(file, "PRAGMA application_id=7;");  // not ours any more (folded into the file)
    std::string wal, shm;
    {
        // Leave a log behind, as a crash would: copy the files while a connection is open.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The insert is committed to the -wal, and the open connection keeps it there. Closing the
        // last connection would fold it into the main file and delete the log, so both files are
        // copied first.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; INSERT INTO records VALUES('B', '2');", nullptr, nullptr,
                     nullptr);
        std::filesystem::copy_file(file, folder / "copy.db");
        std::filesystem::copy_file(folder / "save.db-wal", folder / "copy.db-wal");
        sqlite3_close(db);
    }
    std::filesystem::remove(file);
    std::filesystem::rename(folder / "copy.db", file);
    // SQLite looks for a log under the database's own name plus -wal, so both files must be
    // renamed. No -shm is needed, as SQLite rebuilds that index from the log.
    std::filesystem::rename(folder / "copy.db-wal", folder / "save.db-wal");
    wal = ReadBytes(folder / "save.db-wal");
    ASSERT_FALSE(wal.empty());

    SqliteSaveDataStore store(folder.Path());
    ASSERT_FALSE(store.AsideName().empty());
    EXPECT_EQ(ReadBytes(folder / (store.AsideName() + "-wal")), wal);
    // The aside set still opens, and holds the commit that was only in its log.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / store.AsideName()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = 'B'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "2");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqliteSaveDataStoreTest, ANewerFormatIsLeftAlone) {
    TempFolder folder;
    {
        SqliteSaveDataStore store(folder.Path());
        store.Write("A", "1");
    }
    RawExec(folder / "save.db", "PRAGMA user_version=3;");
    const auto before = ReadBytes(folder / "save.db");
    // Both modes must refuse alike: a newer file is not a damaged one, so even the read-write
    // opening may not set it aside.
    for (auto mode : {SqliteSaveDataStore::Mode::ReadWrite, SqliteSaveDataStore::Mode::ReadOnly}) {
        try {
            SqliteSaveDataStore store(folder.Path(), {mode});
            ADD_FAILURE() << "a newer file should not open";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.GetProblem(), SaveFileError::Problem::Newer);
            EXPECT_EQ(std::string(e.what()),
                      "The save file " + (folder / "save.db").string() +
                          " was written by a newer version of the game (format 3); this "
                          "version reads format 1.");
        }
    }
    EXPECT_EQ(ReadBytes(folder / "save.db"), before);
    EXPECT_TRUE(AsideFiles(folder.Path()).empty());
}

TEST(SqliteSaveDataStoreTest, ALockHeldPastTheTimeoutFailsTheBatchNotTheFile) {
    TempFolder folder;
    // Waits 50 ms instead of the default 5000, so the write that must fail does so quickly.
    SqliteSaveDataStore store(folder.Path(), {SqliteSaveDataStore::Mode::ReadWrite, 50});
    store.Write("A", "1");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, before anything is changed. In WAL mode it
    // shuts out other writers but not readers.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(store.Write("A", "2"), Exception);
    EXPECT_EQ(store.Read("A"), "1");  // reads go on beside the other writer
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.Write("A", "2");
    EXPECT_EQ(store.Read("A"), "2");
}

// The start-up's probe: it names another process's lock and a read-only opening, waits no longer
// than it is told, and writes nothing either way.
TEST(SqliteSaveDataStoreTest, TheWriteProbeNamesALockAndWritesNothing) {
    TempFolder folder;
    {
        SqliteSaveDataStore store(folder.Path());
        store.Write("A", "1");
        EXPECT_EQ(store.WriteProblem(), std::nullopt);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "save.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const auto locked = store.WriteProblem(10);
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->rfind("another process holds its lock (", 0), 0u) << *locked;
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The lock gone, the store writes as before: the probe left no transaction open.
        EXPECT_EQ(store.WriteProblem(), std::nullopt);
        store.Write("A", "2");
    }
    // The writing store is closed by now, so a difference found at the end would come from the
    // read-only one.
    const std::string bytes = ReadBytes(folder / "save.db");
    SqliteSaveDataStore reader(folder.Path(), {SqliteSaveDataStore::Mode::ReadOnly});
    EXPECT_EQ(reader.WriteProblem(), "it was opened read-only");
    EXPECT_EQ(reader.Read("A"), "2");
    EXPECT_EQ(ReadBytes(folder / "save.db"), bytes);
}

TEST(SqliteSaveDataStoreTest, AnUnreachableFolderIsNoDamage) {
    TempFolder folder;
    WriteBytes(folder / "blocker", "");
    std::vector<std::filesystem::path> homes = {folder / "blocker" / "home"};  // a plain file in the way
    if (::geteuid() != 0) {
        // Permissions do not stop root, so only others see this one.
        std::filesystem::create_directories(folder / "locked");
        // Read and execute without write lets the folder be entered and listed, but no save.db can
        // be created in it.
        std::filesystem::permissions(folder / "locked",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        homes.push_back(folder / "locked");
    }
    for (const auto& home : homes) {
        try {
            SqliteSaveDataStore store(home);
            ADD_FAILURE() << home << " is not writable";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.GetProblem(), SaveFileError::Problem::Unusable);
            EXPECT_EQ(e.File(), home / "save.db");
            EXPECT_FALSE(e.Reason().empty());
        }
    }
    // As root `locked` was never created; the error_code overload keeps that from throwing.
    std::error_code ec;
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all, ec);
    EXPECT_TRUE(!std::filesystem::exists(folder / "locked") || std::filesystem::is_empty(folder / "locked"));
}

// Two games started at once on a new folder may both find the file new: both must open it, and
// what one writes the other reads.
TEST(SqliteSaveDataStoreTest, TwoStoresOpeningANewFileAtOnceBothOpenIt) {
    // The clash depends on timing, so one round proves little. Each of the 20 gets a new folder
    // and thus a new file.
    for (int round = 0; round < 20; ++round) {
        TempFolder folder;
        std::atomic<int> ready = 0;
        std::string errors[2];
        // Declared after `folder`, so the stores close before the folder is deleted. Each thread
        // fills just its own slot and the main thread reads them after join, so no lock is needed.
        std::unique_ptr<SqliteSaveDataStore> stores[2];
        auto open = [&](int i) {
            // Both threads count themselves in and spin until the count is 2, so neither starts
            // opening before the other is running.
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            // An exception leaving a thread's function would end the whole process, so it is kept
            // as text and checked on the main thread.
            try {
                stores[i] = std::make_unique<SqliteSaveDataStore>(folder.Path());
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        };
        std::thread first(open, 0), second(open, 1);
        first.join();
        second.join();
        ASSERT_EQ(errors[0], "") << "round " << round;
        ASSERT_EQ(errors[1], "") << "round " << round;
        stores[0]->Write("A", "1");
        EXPECT_EQ(stores[1]->Read("A"), std::optional<std::string>("1"));
    }
}

}  // namespace
}  // namespace platform

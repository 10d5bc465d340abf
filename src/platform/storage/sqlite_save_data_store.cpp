#include "platform/storage/sqlite_save_data_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include <sqlite3.h>

#include "platform/prefs/data_folder.h"

namespace platform {
namespace {

using Problem = SaveFileError::Problem;

// "IF NOT EXISTS": two games started at once may both find the file new; the second one's set-up
// waits for the first's transaction and then finds the table there.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

// SQLite's answers that mean the bytes are not a sound database (as opposed to a medium that
// failed or a lock that was held).
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A finding of the inspection: damage, or a failure that is not the file's fault.
struct Finding {
    Problem problem;
    std::string reason;
    int format = 0;
};

std::string AsideCompanion(const std::filesystem::path& file, const char* suffix) {
    return file.string() + suffix;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void MakePrivate(const std::string& path) {
    if (Exists(path)) ::chmod(path.c_str(), 0600);
}

}  // namespace

// One SQLite connection with its prepared statements; its mutex makes it safe from any thread.
struct SqliteSaveDataStore::Connection {
    sqlite3* db = nullptr;
    std::mutex mutex;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* keys = nullptr;

    ~Connection() {
        for (auto* stmt : {begin, commit, rollback, upsert, remove, select, exists, keys})
            sqlite3_finalize(stmt);
        if (db) sqlite3_close_v2(db);
    }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    int Code() const { return db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM; }
};

namespace {

using Connection = SqliteSaveDataStore::Connection;

struct SqliteFailure {
    int code;
    std::string message;
};

[[noreturn]] void Fail(const Connection& c) {
    throw SqliteFailure{c.Code(), c.Error()};
}

std::unique_ptr<Connection> OpenConnection(const std::filesystem::path& file, int flags, int busyTimeoutMs) {
    auto c = std::make_unique<Connection>();
    const int rc = sqlite3_open_v2(file.c_str(), &c->db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        SqliteFailure failure{c->Code(), c->Error()};
        throw failure;
    }
    sqlite3_extended_result_codes(c->db, 1);
    sqlite3_busy_timeout(c->db, busyTimeoutMs);
    return c;
}

void Exec(Connection& c, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(c.db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        SqliteFailure failure{c.Code(), error ? error : c.Error()};
        sqlite3_free(error);
        throw failure;
    }
}

sqlite3_stmt* Prepare(Connection& c, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) Fail(c);
    return stmt;
}

// The first column of the first row of `sql` as an integer (0 when there is no row).
int64_t QueryInt(Connection& c, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(c.db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(c);
    const int rc = sqlite3_step(stmt);
    int64_t value = 0;
    if (rc == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(c);
    return value;
}

std::string QueryText(Connection& c, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(c.db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(c);
    const int rc = sqlite3_step(stmt);
    std::string value;
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        if (text)
            value.assign(reinterpret_cast<const char*>(text),
                         static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(c);
    return value;
}

// "ok", or the first problem SQLite's quick check names, on one line, with how many followed.
std::string QuickCheck(Connection& c) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) Fail(c);
    std::vector<std::string> problems;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::istringstream lines(text ? text : "");
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.rfind("***", 0) != 0) problems.push_back(line);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) Fail(c);
    if (problems.empty()) return "no answer";
    if (problems.size() == 1) return problems[0];
    const size_t more = problems.size() - 1;
    return problems[0] + " (and " + std::to_string(more) + (more == 1 ? " more problem)" : " more problems)");
}

// SQLite's smallest page: a shorter file holds no database.
constexpr off_t kSmallestFile = 512;

// Folds the log into the file and empties it, without waiting for anyone: a commit that lives
// only in the -wal is lost with it (a -wal cut or damaged after a kill reads as an older file),
// and one folded in is not. A reader or writer of another process in the way leaves the rest for
// the next commit (or the close, which folds everything in).
void Checkpoint(Connection& c, int busyTimeoutMs) {
    sqlite3_busy_timeout(c.db, 0);
    sqlite3_wal_checkpoint_v2(c.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(c.db, busyTimeoutMs);
}

enum class Verdict { Sound, Empty };

// Reads the file over a read-only connection that never checkpoints, so a file that turns out to
// be damaged is set aside exactly as it was found. Raises a Finding for damage, a newer format or
// a failure of the medium.
Verdict Inspect(Connection& c) {
    try {
        const auto appId = QueryInt(c, "PRAGMA application_id");
        const auto format = QueryInt(c, "PRAGMA user_version");
        if (appId != SqliteSaveDataStore::kApplicationId) {
            if (appId == 0 && format == 0 && QueryInt(c, "SELECT count(*) FROM sqlite_schema") == 0)
                return Verdict::Empty;  // made, but never set up: nothing in it to keep
            throw Finding{Problem::Damaged,
                          "it belongs to another application (application id " + std::to_string(appId) + ")"};
        }
        if (format > SqliteSaveDataStore::kFormat)
            throw Finding{Problem::Newer, "", static_cast<int>(format)};
        if (format != SqliteSaveDataStore::kFormat)
            throw Finding{Problem::Damaged, "unknown format " + std::to_string(format)};
        const auto check = QuickCheck(c);
        if (check != "ok") throw Finding{Problem::Damaged, "the integrity check found: " + check};
        if (QueryInt(c, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'records'") == 0)
            throw Finding{Problem::Damaged, "it holds no records table"};
        return Verdict::Sound;
    } catch (const SqliteFailure& failure) {
        throw Finding{IsDamage(failure.code) ? Problem::Damaged : Problem::Unusable, failure.message};
    }
}

// Renames the file and its companions to one free ".bad.<time>" name; answers the name.
std::string SetAside(const std::filesystem::path& file) {
    const std::string base = file.string() + QuarantineSuffix();
    for (int n = 1;; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm")) continue;
        // The companions first: a crash in between leaves the damaged file where it was, to be set
        // aside again, rather than a stray log next to a new file.
        for (const char* suffix : {"-shm", "-wal", ""}) {
            const std::string from = AsideCompanion(file, suffix);
            if (!Exists(from)) continue;
            const std::string to = aside + suffix;
            if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0 &&
                (errno != EINVAL || ::rename(from.c_str(), to.c_str()) != 0))
                throw Finding{Problem::Unusable,
                              "could not set the damaged file aside as " + to + ": " + std::strerror(errno)};
        }
        return std::filesystem::path(aside).filename().string();
    }
}

// Two games opening one folder at the same moment would race through the inspection and the first
// set-up, and SQLite answers "locked" at once to two connections that both upgrade a new file; so
// opening for writing is one at a time per folder, under an advisory lock on the folder itself.
class FolderOpenLock {
public:
    explicit FolderOpenLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderOpenLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderOpenLock(const FolderOpenLock&) = delete;
    FolderOpenLock& operator=(const FolderOpenLock&) = delete;

private:
    int fd_;
};

}  // namespace

SqliteSaveDataStore::SqliteSaveDataStore(const std::filesystem::path& folder)
    : SqliteSaveDataStore(folder, Options{}) {}

SqliteSaveDataStore::SqliteSaveDataStore(const std::filesystem::path& folder, Options options)
    : file_(folder / kFileName), options_(options) {
    const bool readOnly = options_.mode == Mode::ReadOnly;
    auto unusable = [&](const std::string& reason) {
        return SaveFileError(Problem::Unusable, file_, reason,
                             "The save file " + file_.string() + " could not be opened: " + reason);
    };
    std::optional<FolderOpenLock> openLock;
    try {
        if (!readOnly) {
            try {
                CreatePrivateFolder(folder);
            } catch (const Exception& e) {
                throw unusable(e.what());
            }
            openLock.emplace(folder);
        }
        struct stat st {};
        const bool present = ::stat(file_.c_str(), &st) == 0;
        if (!present && errno != ENOENT) throw unusable(std::strerror(errno));
        if (present && !S_ISREG(st.st_mode)) throw unusable("it is not a regular file");
        if (readOnly && !present) throw unusable("there is no save file yet");
        bool fresh = !present;
        if (present) {
            std::optional<Finding> found;
            try {
                // SQLite takes a file shorter than its smallest page for a new, empty database and
                // writes over it; no file of ours is that short, and an empty one is just as
                // unexplained (the log beside it, if any, goes aside with it).
                if (st.st_size == 0) throw Finding{Problem::Damaged, "it is empty"};
                if (st.st_size < kSmallestFile)
                    throw Finding{Problem::Damaged, "it is only " + std::to_string(st.st_size) +
                                                        (st.st_size == 1 ? " byte" : " bytes") + " long"};
                auto check = OpenConnection(file_, SQLITE_OPEN_READONLY, options_.busyTimeoutMs);
                sqlite3_db_config(check->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                fresh = Inspect(*check) == Verdict::Empty;
                if (readOnly) {
                    if (fresh) throw unusable("the save file holds nothing yet");
                    reader_ = std::move(check);
                    OpenReader(true);
                    return;
                }
            } catch (const SqliteFailure& failure) {
                found =
                    Finding{IsDamage(failure.code) ? Problem::Damaged : Problem::Unusable, failure.message};
            } catch (const Finding& finding) {
                found = finding;
            }
            if (found) {
                if (found->problem != Problem::Damaged || readOnly) throw *found;
                asideName_ = SetAside(file_);
                openReport_ = "The save file " + file_.string() + " could not be used (" + found->reason +
                              "); it was kept as " + asideName_ + ", and a new save file was started.";
                fresh = true;
            }
        }
        OpenWriter(fresh);
        OpenReader(false);
    } catch (const Finding& finding) {
        writer_.reset();
        reader_.reset();
        switch (finding.problem) {
            case Problem::Newer:
                throw SaveFileError(Problem::Newer, file_, "format " + std::to_string(finding.format),
                                    "The save file " + file_.string() +
                                        " was written by a newer version of the game (format " +
                                        std::to_string(finding.format) + "); this version reads format " +
                                        std::to_string(kFormat) + ".");
            case Problem::Damaged:
                throw SaveFileError(
                    Problem::Damaged, file_, finding.reason,
                    "The save file " + file_.string() + " could not be used (" + finding.reason + ").");
            case Problem::Unusable:
                throw unusable(finding.reason);
        }
        throw;
    } catch (const SqliteFailure& failure) {
        writer_.reset();
        reader_.reset();
        throw unusable(failure.message);
    }
}

SqliteSaveDataStore::~SqliteSaveDataStore() {
    // The writer closes last: as the last connection it folds the log into the file.
    reader_.reset();
    writer_.reset();
}

void SqliteSaveDataStore::OpenWriter(bool fresh) {
    if (!Exists(file_.string())) {
        // Made here, 0600 whatever the umask: SQLite gives its -wal and -shm the file's mode.
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) throw Finding{Problem::Unusable, std::strerror(errno)};
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) MakePrivate(AsideCompanion(file_, suffix));
    writer_ = OpenConnection(file_, SQLITE_OPEN_READWRITE, options_.busyTimeoutMs);
    auto& c = *writer_;
    if (QueryText(c, "PRAGMA journal_mode=WAL") != "wal")
        throw Finding{Problem::Unusable, "the file cannot be kept in WAL mode"};
    Exec(c, "PRAGMA synchronous=FULL");
    if (fresh) {
        const std::string setup = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                  "; PRAGMA user_version=" + std::to_string(kFormat) + "; " + kSchema +
                                  "; COMMIT";
        try {
            Exec(c, setup.c_str());
        } catch (...) {
            if (!sqlite3_get_autocommit(c.db)) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        Checkpoint(c, options_.busyTimeoutMs);
    }
    c.begin = Prepare(c, "BEGIN IMMEDIATE");
    c.commit = Prepare(c, "COMMIT");
    c.rollback = Prepare(c, "ROLLBACK");
    c.upsert = Prepare(c,
                       "INSERT INTO records(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    c.remove = Prepare(c, "DELETE FROM records WHERE key = ?1");
}

void SqliteSaveDataStore::OpenReader(bool readOnly) {
    if (!readOnly) {
        reader_ = OpenConnection(file_, SQLITE_OPEN_READWRITE, options_.busyTimeoutMs);
        Exec(*reader_, "PRAGMA query_only=1");
    }
    auto& c = *reader_;
    c.select = Prepare(c, "SELECT value FROM records WHERE key = ?1");
    c.exists = Prepare(c, "SELECT 1 FROM records WHERE key = ?1");
    c.keys = Prepare(c, "SELECT key FROM records ORDER BY key");
}

namespace {

[[noreturn]] void ThrowIO(const std::string& what, const std::filesystem::path& file,
                          const std::string& error) {
    throw Exception("Could not " + what + " the save file " + file.string() + ": " + error,
                    ExceptionKind::IO);
}

// Resets the statement whatever happens, so no read transaction stays open.
struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

bool SqliteSaveDataStore::Has(std::string_view key) const {
    std::lock_guard lock(reader_->mutex);
    Reset reset{reader_->exists};
    BindKey(reader_->exists, key);
    const int rc = sqlite3_step(reader_->exists);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ThrowIO("read", file_, reader_->Error());
    return false;
}

std::optional<std::string> SqliteSaveDataStore::Read(std::string_view key) const {
    std::lock_guard lock(reader_->mutex);
    Reset reset{reader_->select};
    BindKey(reader_->select, key);
    const int rc = sqlite3_step(reader_->select);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) ThrowIO("read", file_, reader_->Error());
    const auto* text = sqlite3_column_text(reader_->select, 0);
    const auto size = static_cast<size_t>(sqlite3_column_bytes(reader_->select, 0));
    return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

std::vector<std::string> SqliteSaveDataStore::Keys() const {
    std::lock_guard lock(reader_->mutex);
    Reset reset{reader_->keys};
    std::vector<std::string> keys;
    for (;;) {
        const int rc = sqlite3_step(reader_->keys);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) ThrowIO("read", file_, reader_->Error());
        const auto* text = sqlite3_column_text(reader_->keys, 0);
        keys.emplace_back(reinterpret_cast<const char*>(text),
                          static_cast<size_t>(sqlite3_column_bytes(reader_->keys, 0)));
    }
    return keys;
}

void SqliteSaveDataStore::Apply(std::span<const StoreChange> changes) {
    if (!writer_) ThrowIO("write", file_, "it was opened read-only");
    if (changes.empty()) return;
    auto& c = *writer_;
    std::lock_guard lock(c.mutex);
    auto step = [&](sqlite3_stmt* stmt) {
        Reset reset{stmt};
        if (sqlite3_step(stmt) != SQLITE_DONE) throw SqliteFailure{c.Code(), c.Error()};
    };
    try {
        step(c.begin);
        for (const auto& change : changes) {
            if (change.text) {
                BindKey(c.upsert, change.key);
                sqlite3_bind_text(c.upsert, 2, change.text->data(), static_cast<int>(change.text->size()),
                                  SQLITE_STATIC);
                step(c.upsert);
            } else {
                BindKey(c.remove, change.key);
                step(c.remove);
            }
        }
        step(c.commit);
    } catch (const SqliteFailure& failure) {
        if (!sqlite3_get_autocommit(c.db)) {
            Reset reset{c.rollback};
            sqlite3_step(c.rollback);
        }
        ThrowIO("write", file_, failure.message);
    }
    Checkpoint(c, options_.busyTimeoutMs);
}

std::optional<std::string> SqliteSaveDataStore::WriteProblem(int waitMs) {
    if (!writer_) return std::string("it was opened read-only");
    auto& c = *writer_;
    std::lock_guard lock(c.mutex);
    if (sqlite3_db_readonly(c.db, "main") == 1) return std::string("the file is read-only");
    sqlite3_busy_timeout(c.db, waitMs);
    std::optional<std::string> problem;
    {
        Reset reset{c.begin};
        if (sqlite3_step(c.begin) != SQLITE_DONE) {
            const int primary = c.Code() & 0xff;
            if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
                problem = "another process holds its lock (" + c.Error() + ")";
            else if (primary == SQLITE_READONLY)
                problem = "the file is read-only (" + c.Error() + ")";
            else
                problem = c.Error();
        }
    }
    if (!sqlite3_get_autocommit(c.db)) {
        Reset reset{c.rollback};
        sqlite3_step(c.rollback);
    }
    sqlite3_busy_timeout(c.db, options_.busyTimeoutMs);
    return problem;
}

int SqliteSaveDataStore::Format() const {
    std::lock_guard lock(reader_->mutex);
    try {
        return static_cast<int>(QueryInt(*reader_, "PRAGMA user_version"));
    } catch (const SqliteFailure& failure) {
        ThrowIO("read", file_, failure.message);
    }
}

std::string SqliteSaveDataStore::JournalMode() const {
    std::lock_guard lock(reader_->mutex);
    try {
        return QueryText(*reader_, "PRAGMA journal_mode");
    } catch (const SqliteFailure& failure) {
        ThrowIO("read", file_, failure.message);
    }
}

}  // namespace platform

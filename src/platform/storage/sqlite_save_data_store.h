#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/exception.h"
#include "platform/storage/save_data_store.h"

namespace platform {

// Why a save file could not be opened. Unusable: the medium failed (permissions, I/O, a lock held
// past the busy timeout); nothing was moved. Damaged: the file is not a sound save file of ours
// (only raised where it may not be set aside, in read-only mode). Newer: a later version of the
// game wrote it; it is left as it is. what() is the sentence for the player; Reason() the cause.
class SaveFileError : public Exception {
public:
    enum class Problem { Unusable, Damaged, Newer };
    SaveFileError(Problem problem, std::filesystem::path file, std::string reason, std::string message)
        : Exception(std::move(message), ExceptionKind::IO),
          problem_(problem),
          file_(std::move(file)),
          reason_(std::move(reason)) {}
    Problem GetProblem() const noexcept { return problem_; }
    const std::filesystem::path& File() const noexcept { return file_; }
    const std::string& Reason() const noexcept { return reason_; }

private:
    Problem problem_;
    std::filesystem::path file_;
    std::string reason_;
};

// The save-data store on disk: one SQLite file, "save.db", in the folder it is given, one row per
// key in one table. Every batch is one transaction in WAL mode with full syncs, so a batch that
// was applied survives a crash or a power cut, and one that was not leaves nothing behind. After
// each commit the log is folded into the file, so a -wal damaged after a kill loses nothing
// committed before it.
//
// At open the file must be ours and pass SQLite's quick check. A damaged, foreign, empty or
// too-short file is never
// written over: it is renamed aside with its -wal and -shm companions (".bad.<time>") and a new
// file is started; OpenReport() says so. A file of a newer format is left alone (SaveFileError).
class SqliteSaveDataStore : public ISaveDataStore {
public:
    static constexpr const char* kFileName = "save.db";
    static constexpr int32_t kApplicationId = 0x436c5275;  // "ClRu"
    static constexpr int kFormat = 1;
    static constexpr int kBusyTimeoutMs = 5000;
    // How long the start-up's probe waits for another process's write lock.
    static constexpr int kLockProbeMs = 250;

    enum class Mode { ReadWrite, ReadOnly };
    struct Options {
        Mode mode = Mode::ReadWrite;
        // How long a statement waits for another process's lock before it fails.
        int busyTimeoutMs = kBusyTimeoutMs;
    };

    // Opens save.db in `folder` (made private when missing; in read-only mode nothing is made,
    // moved or written, and a damaged file raises). Raises SaveFileError.
    explicit SqliteSaveDataStore(const std::filesystem::path& folder);
    SqliteSaveDataStore(const std::filesystem::path& folder, Options options);
    ~SqliteSaveDataStore() override;
    SqliteSaveDataStore(const SqliteSaveDataStore&) = delete;
    SqliteSaveDataStore& operator=(const SqliteSaveDataStore&) = delete;

    bool Has(std::string_view key) const override;
    std::optional<std::string> Read(std::string_view key) const override;
    void Apply(std::span<const StoreChange> changes) override;
    std::vector<std::string> Keys() const override;

    const std::filesystem::path& File() const noexcept { return file_; }
    // The line the app prints when the file had to be set aside; empty otherwise.
    const std::string& OpenReport() const noexcept { return openReport_; }
    // The aside name of the damaged file (empty when none was set aside).
    const std::string& AsideName() const noexcept { return asideName_; }
    // Why a write would fail now, or none: the file is read-only, or another process holds its
    // write lock (waited for up to `waitMs`). Nothing is written.
    std::optional<std::string> WriteProblem(int waitMs = kLockProbeMs);
    // The file's format (user_version) and SQLite's journal mode ("wal").
    int Format() const;
    std::string JournalMode() const;

    // One SQLite connection (defined in the .cpp).
    struct Connection;

private:
    void OpenWriter(bool fresh);
    void OpenReader(bool readOnly);

    std::filesystem::path file_;
    Options options_;
    std::string openReport_;
    std::string asideName_;
    std::unique_ptr<Connection> writer_;
    std::unique_ptr<Connection> reader_;
};

}  // namespace platform

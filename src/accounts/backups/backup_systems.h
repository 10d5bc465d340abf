#pragma once

#include <string>

#include "accounts/record_store/account_records.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem::BackupSystems {

// The request a purchase leaves for the game server, as the queue record keeps it.
using BackupRequest = StoredRequest;

// The builder of purchase backups: the snapshot right after the purchase, tagged with its store
// transaction id.
class BackupOperations {
public:
    BackupOperations() = delete;
    // The compressed whole-player snapshot (Base64 of its gzipped JSON).
    static std::string GetCompressedData();
    // The current snapshot queued under `transactionId`, on the quit token.
    static platform::Task<> QueueBackupDataAsync(std::string transactionId);
};

// The persisted queue of purchase backups ("BackupData") and its one send loop. Every request of
// the record is sent in queueing order and removed after its own success; a failure is resent
// after 1 s, doubling to 64 s (real time); 408, offline, or a 4xx other than 429 ends the loop with
// the request kept for a later start. Main thread only.
class API {
public:
    API() = delete;

    static constexpr int32_t VERSION = 1;
    static constexpr double kFirstRetrySeconds = 1;
    static constexpr double kLongestRetrySeconds = 64;

    // The record made (or reset when of another version, its text kept aside) and, unless a loop
    // runs already, a loop started for what it holds.
    static void Initialize();
    // Appends to the record (saved) and starts the loop when none runs; when a loop runs and the
    // request is the record's first, waits for that loop.
    static platform::Task<> QueueBackupAsync(BackupRequest requestData, platform::CancellationToken token);
    // The send loop over the record's list, from its head; `requestData` must be in the list.
    static platform::Task<> StartBackupAsync(BackupRequest requestData, platform::CancellationToken token);

    static bool IsRunning() noexcept { return running_; }
    static size_t PendingCount();

#ifndef CLAWRUN_RELEASE
    // No loop known (tests; a loop still running keeps going on its own).
    static void ResetForTesting() noexcept {
        running_ = false;
    }
#endif

private:
    static void StartLoop(platform::CancellationToken token);

    inline static bool running_ = false;
};

}  // namespace Game::GameSystem::BackupSystems

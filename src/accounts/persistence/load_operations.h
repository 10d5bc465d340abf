#pragma once

#include <cstdint>
#include <string>

#include "accounts/persistence/save_data.h"
#include "core/resp.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Accounts {

// Replaces the player's whole local state with a saved one and restarts the meta game on it.
// Both loads read and check everything first and then apply it in one save-file commit: a body
// that fails anywhere changes nothing, on disk or in memory. Main thread.
class LoadOperations {
public:
    LoadOperations() = delete;

    // The server's copy (route Load), behind the loading popup. 401 removes the session; any
    // failure hides the popup and is returned; an unreadable or refused body hides the popup and
    // raises. Success: the records restored, the meta start-up run again, every popup hidden and
    // the main menu loaded afresh; 200.
    static platform::Task<Quendar::Core::Resp<int32_t>> LoadAllAsync(platform::CancellationToken token);
    // A compressed snapshot (Base64 of its gzip): its records restored as the server load does,
    // but the purchase counters, the quests and the adverts are left alone and no loading popup
    // is shown. Text that is not Base64 gzip fails before anything changes.
    static platform::Task<> LoadFromBackUp(std::string backupData);
    // LoadAllAsync until the application quits; its status, or -1 (logged) when it raised.
    static platform::Task<int32_t> DEBUG_LoadAllAsync();

    // The checked, read body, ready to apply (tests and benchmarks stage and apply apart).
    struct Staged;
    static std::shared_ptr<Staged> StageLoadData(const LoadData& body);
    static std::shared_ptr<Staged> StageSnapshot(std::string_view snapshot);
    // The server load's steps 5 to 8 (counters, resets, the nineteen records) in one commit, or
    // the backup restore's; then the releases and the meta start-up.
    static void ApplyServerLoad(const Staged& staged);
    static void ApplyBackup(const Staged& staged);

#ifndef CLAWRUN_RELEASE
    // "server.load.all" and "server.load.LoadFromBackUp".
    static void RegisterConsoleCommands();
#endif
};

}  // namespace Game::Accounts

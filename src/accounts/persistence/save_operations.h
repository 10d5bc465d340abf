#pragma once

#include <cstdint>
#include <string>

#include "core/resp.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Accounts {

// The player's live records as the snapshot, and its exchange with the game server. Main thread;
// nothing guards two saves or checks running at once.
class SaveOperations {
public:
    SaveOperations() = delete;

    // The snapshot of the live records as JSON: the only producer of snapshot text.
    static std::string GetSerializedSaveData();
    // GzipHelper's Base64 of the gzipped snapshot (backups, sign-ins, bug reports).
    static std::string GetCompressedSaveData();
    // How many records the snapshot of the live records carries (the inventory and the player
    // records that are present).
    static int32_t CountSnapshotRecords();

    // The snapshot as the form field "data" of the Save route, sent directly. 200: the account's
    // lastSyncTime becomes the device's UTC time, saved. 401: the session is removed.
    static platform::Task<Quendar::Core::Resp<int32_t>> SaveAllAsync(platform::CancellationToken token);
    // Not logged in: 401, nothing sent; a cancelled token: 408, nothing sent. Otherwise the
    // account's lastSyncTime goes as the query update_time=<JSON date, quotes included>; 409
    // means the server holds a later save. 401 removes the session.
    static platform::Task<Quendar::Core::Resp<int32_t>> CheckConflictAsync(platform::CancellationToken token);
};

}  // namespace Game::Accounts

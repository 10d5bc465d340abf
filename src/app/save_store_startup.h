#pragma once

#include <memory>

#include "platform/event.h"

namespace platform {
class SaveQueue;
class SqliteSaveDataStore;
}  // namespace platform

namespace clawrun {

// The player's save file as the modes that play use it: opened in the data folder after the
// tables load, with the one save queue over it and the registry of persisted records bound to
// them. Closing it (its destructor) writes what is left and closes the file.
class SaveStore {
public:
    // Opens save.db in UserDataFolder() and prints its open report (a damaged file set aside).
    // When the file cannot be used, says why on stderr and answers null: the caller exits 1.
    static std::unique_ptr<SaveStore> Open();
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The quit path's flush, to be run before anything is torn down (the quit notification runs
    // it too): writes every waiting save, and logs "clawrun: <k> writes of the save file failed"
    // when any did, with "; <n> saves could not be written: <reason>" when some still are not.
    // Later calls answer the first one's result.
    bool FlushForQuit();

    platform::SaveQueue& Queue() noexcept { return *queue_; }

private:
    SaveStore() = default;
    std::unique_ptr<platform::SqliteSaveDataStore> store_;
    std::unique_ptr<platform::SaveQueue> queue_;
    platform::Subscription onQuit_;
    bool reported_ = false;
};

}  // namespace clawrun

/*
 * Opens the player's save file, puts a write queue over it and makes sure the last saves are
 * flushed at quit. The store, the queue and the quit subscription are built in that order, each
 * relying on the one before, and the destructor takes them down in reverse. The flush can be
 * reached from the quit event, from a caller and from the destructor, so one flag keeps its
 * failure message to a single printing.
 */
#include "app/save_store_startup.h"

#include <iostream>

#include "accounts/record_store/runtime_database.h"
#include "core/data/save_group.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/prefs/data_folder.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"

namespace clawrun {

std::unique_ptr<SaveStore> SaveStore::Open() {
    const auto folder = platform::UserDataFolder();
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<SaveStore> saves(new SaveStore());
    try {
        saves->store_ = std::make_unique<platform::SqliteSaveDataStore>(folder);
    } catch (const platform::SaveFileError& e) {
        if (e.GetProblem() == platform::SaveFileError::Problem::Newer)
            std::cerr << e.what() << "\n";
        else
            std::cerr << "clawrun: cannot open the save file " << e.File().string() << ": " << e.Reason()
                      << "\n";
        return nullptr;
    }
    if (!saves->store_->OpenReport().empty()) std::cerr << saves->store_->OpenReport() << "\n";
    // The game plays on (a lock may go), its failed saves counted and said at quit.
    if (auto problem = saves->store_->WriteProblem())
        std::cerr << "clawrun: the save file " << saves->store_->File().string()
                  << " cannot be written: " << *problem << "\n";
    saves->queue_ = std::make_unique<platform::SaveQueue>(*saves->store_);
    // Subscribed after the queue's own quit flush, so it reports that flush's outcome.
    saves->onQuit_ =
        platform::FrameLoop::Main().OnApplicationQuit().Subscribe([s = saves.get()] { s->FlushForQuit(); });
    Game::Accounts::RuntimeDatabase::Initialize(*saves->queue_);
    return saves;
}

SaveStore::~SaveStore() {
    // Unbinds only if the group still points at this queue, so a binding made since to another one
    // is left alone.
    if (Quendar::Core::SaveGroup::Bound() == queue_.get()) Quendar::Core::SaveGroup::Bind(nullptr);
    // The subscription's callback holds a raw pointer to this object, so it must go before the
    // members it would use.
    onQuit_.Dispose();
    // The queue is null when Open gave up on the store and the half-built object is being
    // destroyed.
    if (queue_) FlushForQuit();
    // The queue was built on a reference to the store, so it has to go first.
    queue_.reset();
    store_.reset();
}

bool SaveStore::FlushForQuit() {
    const bool written = queue_->FlushForQuit();
    const size_t failed = queue_->FailedWriteCount();
    // Failed writes are reported even if a later attempt got everything out: one failure with
    // nothing left over reads "clawrun: 1 write of the save file failed".
    if ((!written || failed > 0) && !reported_) {
        reported_ = true;
        std::string line = "clawrun: " + std::to_string(failed) + (failed == 1 ? " write" : " writes") +
                           " of the save file failed";
        if (!written)
            line += "; " + std::to_string(queue_->UnwrittenCount()) +
                    " saves could not be written: " + queue_->LastError();
        platform::Console::Error(line);
    }
    return written;
}

}  // namespace clawrun

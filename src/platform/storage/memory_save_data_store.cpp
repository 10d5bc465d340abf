/*
 * Keeps records in an ordered map behind a mutex, with switches that make reads or batches throw.
 * The switches are tested before the lock is taken and before the map is touched, so a refused
 * batch leaves the records and both counters as they were.
 */
#include "platform/storage/memory_save_data_store.h"

#include "platform/exception.h"

namespace platform {

void MemorySaveDataStore::CheckRead() const {
    if (failReads_) throw Exception("The save-data store could not be read.", ExceptionKind::IO);
}

bool MemorySaveDataStore::Has(std::string_view key) const {
    CheckRead();
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

std::optional<std::string> MemorySaveDataStore::Read(std::string_view key) const {
    CheckRead();
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySaveDataStore::Apply(std::span<const StoreChange> changes) {
    if (failWrites_) throw Exception("The save-data store could not be written.", ExceptionKind::IO);
    std::lock_guard lock(mutex_);
    for (const auto& change : changes) {
        if (change.text) {
            values_.insert_or_assign(change.key, *change.text);
            ++writes_;
        } else if (auto it = values_.find(change.key); it != values_.end()) {
            // Removing an absent key is passed over without error.
            values_.erase(it);
        }
    }
    // Counts the batch whatever its size, even an empty one.
    ++applies_;
}

std::vector<std::string> MemorySaveDataStore::Keys() const {
    CheckRead();
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    // The map is ordered, so the keys come out sorted.
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

}  // namespace platform

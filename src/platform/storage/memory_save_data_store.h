#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

#include "platform/storage/save_data_store.h"

namespace platform {

// A save-data store in memory, for tests: it counts writes and batches and can be told to fail.
class MemorySaveDataStore : public ISaveDataStore {
public:
    bool Has(std::string_view key) const override;
    std::optional<std::string> Read(std::string_view key) const override;
    void Apply(std::span<const StoreChange> changes) override;
    std::vector<std::string> Keys() const override;

    // Reads (Has, Read) or batches (Apply, Write, Remove) raise the IO exception while set; a
    // failing batch applies nothing.
    void FailReads(bool fail) { failReads_ = fail; }
    void FailWrites(bool fail) { failWrites_ = fail; }
    // Records written (removals not counted), and batches committed.
    int WriteCount() const { return writes_; }
    int ApplyCount() const { return applies_; }

private:
    void CheckRead() const;
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
    std::atomic<bool> failReads_{false};
    std::atomic<bool> failWrites_{false};
    std::atomic<int> writes_{0};
    std::atomic<int> applies_{0};
};

}  // namespace platform

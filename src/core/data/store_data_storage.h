#pragma once

#include <memory>
#include <string>

#include "core/data/data_storage.h"
#include "core/data/quarantine.h"
#include "core/data/saved_version.h"
#include "core/exception.h"
#include "core/json/data_converter.h"
#include "platform/storage/save_queue.h"

namespace Quendar::Core {

// One record type in the save-data store, saved through the debounced queue: 0.1 s of unscaled
// time after the last request of a burst, the live record is serialised on the main thread and
// its text written by the worker, one write after another. Reads see the newest request.
template <class T>
class StoreDataStorage : public IDataStorage<T> {
public:
    using IDataStorage<T>::Load;
    StoreDataStorage(std::string key, std::shared_ptr<IDataConverter> converter, platform::SaveQueue& queue)
        : key_(std::move(key)), converter_(std::move(converter)), queue_(queue) {}

    const std::string& Key() const noexcept { return key_; }

    bool IsHasData() override { return queue_.Has(key_); }

    // Load and the saves read and write the record's JSON, the heaviest part to compile: their
    // bodies are in store_data_storage_impl.h, instantiated once per record type.
    Result<T> Load(LoadReport* report) override;

    Result<std::string> LoadRaw() override {
        try {
            auto text = queue_.Read(key_);
            return Result<std::string>::Ok(text ? std::move(*text) : std::string());
        } catch (const Exception& e) {
            return Result<std::string>::Err(std::string(e.what()));
        }
    }

    // Each save request serialises the record at once and hands that text to the queue (the
    // debounce still keeps only the last): for a record that moves on right after it asks for a
    // save, so the stored text is the state it asked to keep, never a later one.
    void TakeTextAtSave(bool take = true) noexcept { takeTextAtSave_ = take; }

    void SaveToLocal(std::shared_ptr<T> data) override;

    void Delete() override { queue_.Delete(key_); }

    // The version number inside the stored text (the newest requested state), without reading
    // the record: see SavedVersionOf for its failures.
    Result<int32_t> SavedVersion() { return SavedVersionOf(queue_.Read(key_)); }

    Result<> Quarantine(std::string_view reason) override {
        auto text = queue_.Read(key_);
        if (!WorthQuarantine(text) || kept_.AlreadyKept(*text)) return Result<>::Ok();
        auto badKey = QuarantineKey(key_, [&](const std::string& k) { return queue_.Has(k); });
        queue_.WriteNow(badKey, *text);
        LogQuarantine(key_, badKey, reason);
        kept_.Remember(*text);
        return Result<>::Ok();
    }

    // Ends the scheduling of saves; a save still waiting is written first.
    void Dispose() {
        if (disposed_) return;
        queue_.Flush();
        disposed_ = true;
    }

private:
    void SaveTextNow(const std::shared_ptr<T>& data);

    std::string key_;
    std::shared_ptr<IDataConverter> converter_;
    platform::SaveQueue& queue_;
    bool disposed_ = false;
    bool takeTextAtSave_ = false;
    KeptTexts kept_;
};

}  // namespace Quendar::Core

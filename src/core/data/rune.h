#pragma once

#include <memory>
#include <string>

#include "core/data/data_storage.h"
#include "core/exception.h"
#include "platform/json/type_name.h"

namespace Quendar::Core {

// The one process-wide slot of a record type: the current record and the storage bound to it at
// start-up. Main thread only.
//
// A stored record that cannot be read, or reads with member errors, is kept aside by its storage
// (Quarantine) before anything can write defaults over it; Reset keeps the replaced text too.
template <class T>
class Rune {
public:
    // Binds `storage` (replacing an earlier binding) and loads from it when it holds data; answers
    // whether it did. Unreadable text leaves the slot empty; no stored data keeps the record the
    // slot already holds. A storage failure (IO) raises.
    static bool Initialize(std::shared_ptr<IDataStorage<T>> storage) {
        dirty_ = false;
        storage_ = std::move(storage);
        if (!storage_ || !storage_->IsHasData()) return false;
        LoadFromStorage();
        return true;
    }

    static std::shared_ptr<T> Get() { return data_; }
    // The live record without sharing ownership; null when the slot is empty.
    static T* Peek() { return data_.get(); }
    static bool IsContains() { return data_ != nullptr; }
    static Result<std::string> GetRaw() { return Storage().LoadRaw(); }

    static void CreateNew(std::shared_ptr<T> data) { data_ = std::move(data); }
    static void CreateNew(T data) { data_ = std::make_shared<T>(std::move(data)); }
    static void CreateNew() {
        auto data = std::make_shared<T>();
        if constexpr (requires { data->SetDefaultValue(); }) data->SetDefaultValue();
        data_ = std::move(data);
    }

    // Hands the live record to the storage (also when the slot is empty).
    static void Save() { Storage().SaveToLocal(data_); }

    // When the storage holds data: keeps the old text aside, then a new default record is made
    // and saved. Otherwise nothing changes.
    static void Reset() {
        auto& storage = Storage();
        if (!storage.IsHasData()) return;
        storage.Quarantine("was replaced by a new default record");
        CreateNew();
        Save();
    }

    // When the storage holds data: loads again as Initialize does.
    static void Reload() {
        if (!Storage().IsHasData()) return;
        LoadFromStorage();
    }

    static void Delete() {
        data_.reset();
        Storage().Delete();
    }

    // Empties the slot and unbinds the storage (the storage itself lives on while others hold it).
    static void Dispose() {
        data_.reset();
        storage_.reset();
    }

    static bool IsDirty() { return dirty_; }
    static void SetDirty(bool dirty) { dirty_ = dirty; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        data_.reset();
        storage_.reset();
        dirty_ = false;
    }
#endif

private:
    static IDataStorage<T>& Storage() {
        if (!storage_)
            throw Exception("The slot of " + platform::json::TypeName<T>() + " has no storage bound.",
                            ExceptionKind::InvalidOperation);
        return *storage_;
    }

    static void LoadFromStorage() {
        LoadReport report;
        auto result = storage_->Load(&report);
        if (result.IsErr()) {
            data_.reset();
            storage_->Quarantine("could not be read (" + result.Message.value_or("") + ")");
            return;
        }
        data_ = std::make_shared<T>(std::move(result.Value));
        if (report.memberErrors > 0)
            storage_->Quarantine("was read with " + std::to_string(report.memberErrors) +
                                 (report.memberErrors == 1 ? " member error" : " member errors"));
    }

    inline static std::shared_ptr<IDataStorage<T>> storage_;
    inline static std::shared_ptr<T> data_;
    inline static bool dirty_ = false;
};

// A non-generic handle to one slot.
class IRuneWrapper {
public:
    virtual ~IRuneWrapper() = default;
    virtual bool IsDirty() const = 0;
    virtual void SetDirty(bool dirty) = 0;
    virtual void Dispose() = 0;
    virtual void Delete() = 0;
};

template <class T>
class RuneApi : public IRuneWrapper {
public:
    bool IsDirty() const override { return Rune<T>::IsDirty(); }
    void SetDirty(bool dirty) override { Rune<T>::SetDirty(dirty); }
    void Dispose() override { Rune<T>::Dispose(); }
    void Delete() override { Rune<T>::Delete(); }
};

}  // namespace Quendar::Core

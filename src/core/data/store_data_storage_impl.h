#pragma once

// The bodies that read and write a stored record's JSON. A library that stores a record type
// instantiates its storage once (`template class StoreDataStorage<Record>;` in a file that
// includes this one); everything else links to that.

#include "core/data/store_data_storage.h"

namespace Quendar::Core {

template <class T>
Result<T> StoreDataStorage<T>::Load(LoadReport* report) {
    auto text = queue_.Read(key_);
    if (!text) return Result<T>::Err(std::string("Data not found"));
    if (text->size() > platform::ISaveDataStore::kMaxRecordBytes)
        return Result<T>::Err("the text is " + std::to_string(text->size()) + " bytes, over the limit of " +
                              std::to_string(platform::ISaveDataStore::kMaxRecordBytes >> 20) + " MiB");
    return converter_->Deserialize<T>(*text, report);
}

template <class T>
void StoreDataStorage<T>::SaveToLocal(std::shared_ptr<T> data) {
    if (disposed_) return;
    if (takeTextAtSave_) {
        SaveTextNow(data);
        return;
    }
    queue_.RequestSave(key_, [key = key_, converter = converter_, data = std::move(data)] {
        platform::json::RecordKeyScope scope(key);
        return converter->Serialize(data);
    });
}

template <class T>
void StoreDataStorage<T>::SaveTextNow(const std::shared_ptr<T>& data) {
    std::string text;
    {
        platform::json::RecordKeyScope scope(key_);
        text = converter_->Serialize(data);
    }
    queue_.RequestSave(key_, [text = std::move(text)] { return text; });
}

}  // namespace Quendar::Core

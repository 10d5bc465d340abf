#pragma once

#include "core/data/data_storage.h"
#include "core/data/rune.h"

namespace Quendar::Core {

// Keeps nothing: the record lives only in its slot for the life of the process.
template <class T>
class RuntimeStorage : public IDataStorage<T> {
public:
    using IDataStorage<T>::Load;
    void SaveToLocal(std::shared_ptr<T>) override {}
    void Delete() override {}
    Result<T> Load(LoadReport*) override { return Result<T>::Err(std::string()); }
    bool IsHasData() override { return Rune<T>::IsContains(); }
    Result<> Quarantine(std::string_view) override { return Result<>::Ok(); }
};

}  // namespace Quendar::Core

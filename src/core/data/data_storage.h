#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/json/record_json.h"

namespace Quendar::Core {

using LoadReport = platform::json::ReadReport;

// Where one record type is kept. A storage that cannot reach its medium raises the IO exception
// (a failed step, never "no data"); text that cannot be read as the record is an error result.
template <class T>
class IDataStorage {
public:
    virtual ~IDataStorage() = default;

    // Keeps `data` (absent: the text null); a storage may write later, from the live record.
    virtual void SaveToLocal(std::shared_ptr<T> data) = 0;
    Result<T> Load() { return Load(nullptr); }
    // As Load(); `report` learns how many members were logged and left at their defaults.
    virtual Result<T> Load(LoadReport* report) = 0;
    virtual Result<std::string> LoadRaw() { return Result<std::string>::Err(std::string("Not implemented")); }
    virtual void Delete() = 0;
    virtual bool IsHasData() = 0;
    // Keeps the stored text aside under "<key>.bad.<UTC time>" and logs an error, so defaults
    // can be written over an unreadable record without losing it. Nothing to keep is no error.
    virtual Result<> Quarantine(std::string_view reason) {
        (void)reason;
        return Result<>::Err(std::string("Not implemented"));
    }
};

}  // namespace Quendar::Core

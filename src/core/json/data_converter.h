#pragma once

#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/json/record_json.h"

namespace Quendar::Core {

// How a record storage turns records into text and back. The templates hand the record to the
// implementation as an erased reference, so storages can hold any converter.
class IDataConverter {
public:
    virtual ~IDataConverter() = default;

    template <class T>
    std::string Serialize(const T& data) const {
        return SerializeValue(platform::json::ConstValueRef::Of(data));
    }

    // The record, or an error with a text. `report` learns how many member errors the read
    // logged (a record can come back with some members at their defaults).
    template <class T>
    Result<T> Deserialize(std::string_view s, platform::json::ReadReport* report = nullptr) const {
        T value{};
        auto result = DeserializeValue(s, platform::json::ValueRef::Of(value), report);
        if (result.IsErr()) return Result<T>::Err(result.Message);
        return Result<T>::Ok(std::move(value));
    }

protected:
    virtual std::string SerializeValue(const platform::json::ConstValueRef& value) const = 0;
    virtual Result<> DeserializeValue(std::string_view s, const platform::json::ValueRef& value,
                                      platform::json::ReadReport* report) const = 0;
};

}  // namespace Quendar::Core

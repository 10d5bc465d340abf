#pragma once

#include "core/json/data_converter.h"
#include "core/json/json_convert_helper.h"

namespace Quendar::Core {

// The converter of persisted records. Its settings are process-wide: set them during start-up,
// before any record is read; afterwards they are only read (also from the save worker).
class JsonConvertData : public IDataConverter {
public:
    // Compact, absent members left out, nulls ignored, enums as integers, type tags "$type"
    // where a value's type differs from its member's, member errors logged and recovered.
    static platform::json::JsonSettings& Settings();
#ifndef CLAWRUN_RELEASE
    static void ResetSettingsForTesting();
#endif

protected:
    std::string SerializeValue(const platform::json::ConstValueRef& value) const override;
    Result<> DeserializeValue(std::string_view s, const platform::json::ValueRef& value,
                              platform::json::ReadReport* report) const override;
};

}  // namespace Quendar::Core

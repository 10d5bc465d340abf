/*
 * Writes and reads type-erased record values as JSON, passing both directions through one settings
 * object that every converter instance shares, so a change made through Settings() affects all
 * later calls.
 */
#include "core/json/json_convert_data.h"

namespace Quendar::Core {

platform::json::JsonSettings& JsonConvertData::Settings() {
    static platform::json::JsonSettings settings = platform::json::JsonSettings::Persisted();
    return settings;
}

#ifndef CLAWRUN_RELEASE
void JsonConvertData::ResetSettingsForTesting() {
    // Assigned in place, so references handed out earlier by Settings() see the reset values too.
    Settings() = platform::json::JsonSettings::Persisted();
}
#endif

std::string JsonConvertData::SerializeValue(const platform::json::ConstValueRef& value) const {
    return value.write(value.object, Settings());
}

Result<> JsonConvertData::DeserializeValue(std::string_view s, const platform::json::ValueRef& value,
                                           platform::json::ReadReport* report) const {
    return JsonConvertHelper::SafeDeserializeInto(s, value, Settings(), report);
}

}  // namespace Quendar::Core

/*
 * Builds the JSON settings that tables share and reports member errors to the console. Both
 * settings objects route errors to HandleDeserializationError, which writes one error entry for
 * the place and one exception entry for the reason. They differ in the flag given to Table: true
 * for indented text, false for compact.
 */
#include "config/records/data_table_config_origin.h"

#include "core/csv/escaped_bytes.h"
#include "platform/console.h"

namespace Game::Config {

platform::json::JsonSettings DataTableConfigOrigin::Default() {
    auto settings = platform::json::JsonSettings::Table(true);
    settings.onMemberError = &HandleDeserializationError;
    return settings;
}

const platform::json::JsonSettings& DataTableConfigOrigin::SerializeSetting() {
    // Built on the first call and shared from then on; the language makes this initialization
    // thread-safe.
    static const auto settings = Default();
    return settings;
}

const platform::json::JsonSettings& DataTableConfigOrigin::jsonSerializerSettings() {
    static const auto settings = [] {
        auto s = platform::json::JsonSettings::Table(false);
        s.onMemberError = &HandleDeserializationError;
        return s;
    }();
    return settings;
}

void DataTableConfigOrigin::HandleDeserializationError(const platform::json::MemberError& error) {
    // Member names and values come from the text: their control bytes are escaped.
    using Quendar::Core::Scripts::Utility::CSV::EscapedBytes;
    std::string text;
    // A member error without an object type starts directly at the "Field:" line.
    if (!error.objectType.empty()) text.append("Error when convert ").append(error.objectType).append("\n");
    text.append("Field: ").append(EscapedBytes(error.member)).append("\n");
    text.append("Path: ").append(EscapedBytes(error.path));
    platform::Console::Error(text);
    platform::Console::Exception(EscapedBytes(error.message));
}

}  // namespace Game::Config

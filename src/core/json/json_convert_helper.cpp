/*
 * Turns the outcomes of a type-erased JSON read into results, and supplies the settings and
 * member-error logging that the throwing Deserialize uses.
 */
#include "core/json/json_convert_helper.h"

#include "platform/console.h"

namespace Quendar::Core {

Result<> JsonConvertHelper::SafeDeserializeInto(std::string_view json, const platform::json::ValueRef& value,
                                                const platform::json::JsonSettings& settings,
                                                platform::json::ReadReport* report) {
    if (json.empty()) return Result<>::Err(std::string(kEmptyText));
    try {
        // A read that answers false gives the bare text; a thrown std::exception adds a colon and
        // its own text, so the two stay distinguishable.
        if (!value.read(json, value.object, settings, report)) return Result<>::Err(std::string(kFailed));
        return Result<>::Ok();
    } catch (const std::exception& e) {
        return Result<>::Err(std::string(kFailed) + ": " + e.what());
    }
}

void JsonConvertHelper::ErrorHandler(const platform::json::MemberError& error) {
    if (error.objectType.empty()) {
        platform::Console::Error(error.message);
        return;
    }
    platform::json::LogMemberError(error);
}

const platform::json::JsonSettings& JsonConvertHelper::DeserializeSettings() {
    // Built once, on the first call; initialization of a local static is thread-safe, and the
    // object is const afterwards.
    static const platform::json::JsonSettings settings = [] {
        auto s = platform::json::JsonSettings::Persisted();
        s.typeNames = false;
        s.onMemberError = &JsonConvertHelper::ErrorHandler;
        return s;
    }();
    return settings;
}

}  // namespace Quendar::Core

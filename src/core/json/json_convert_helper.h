#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/json/record_json.h"

namespace Quendar::Core {

// Reading JSON into results instead of exceptions.
class JsonConvertHelper {
public:
    static constexpr const char* kEmptyText = "Json string is null or empty";
    static constexpr const char* kFailed = "Failed to deserialize object";

    // Never raises: the value, or "Json string is null or empty", "Failed to deserialize object"
    // (the text held no value, or recovering settings could not read the root), or
    // "Failed to deserialize object: " and the error's text (settings that do not recover).
    template <class T>
    static Result<T> SafeDeserializeObject(std::string_view json,
                                           const platform::json::JsonSettings& settings,
                                           platform::json::ReadReport* report = nullptr) {
        T value{};
        auto result = SafeDeserializeInto(json, platform::json::ValueRef::Of(value), settings, report);
        if (result.IsErr()) return Result<T>::Err(result.Message);
        return Result<T>::Ok(std::move(value));
    }

    static Result<> SafeDeserializeInto(std::string_view json, const platform::json::ValueRef& value,
                                        const platform::json::JsonSettings& settings,
                                        platform::json::ReadReport* report = nullptr);

    // Reads `s` with settings of its own (nulls ignored, no type names, member errors to
    // ErrorHandler) and lets every other error through.
    template <class T>
    static T Deserialize(std::string_view s) {
        const auto& settings = DeserializeSettings();
        platform::json::ReadContext ctx(settings);
        auto root = platform::json::ParseText(s, false);
        T value{};
        if (!root.is_null()) platform::json::ReadValue(root, value, ctx);
        return value;
    }

    // A readable stream over the bytes of `s`, at its start.
    static std::istringstream GenerateStreamFromString(std::string_view s) {
        return std::istringstream(std::string(s));
    }

    // Logs a member error: with the object being filled, as the record layer does; without one,
    // the error's own text.
    static void ErrorHandler(const platform::json::MemberError& error);

private:
    static const platform::json::JsonSettings& DeserializeSettings();
};

}  // namespace Quendar::Core

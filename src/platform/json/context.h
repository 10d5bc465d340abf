#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/settings.h"

namespace platform::json {

struct ReadContext {
    explicit ReadContext(const JsonSettings& s) : settings(s) {}

    const JsonSettings& settings;
    int memberErrors = 0;

    // The JSON path of the value being read, kept as pieces so it costs nothing until an error.
    struct PathPart {
        std::string_view key;
        int64_t index = -1;  // an array element when >= 0
    };
    std::vector<PathPart> path;

    std::string PathText() const;
    // Reports a member error through the settings' handler and counts it.
    void ReportMemberError(std::string_view objectType, std::string_view member, std::string_view message);
};

struct WriteContext {
    explicit WriteContext(const JsonSettings& s) : settings(s) {}
    const JsonSettings& settings;
    int depth = 0;  // 0 while writing the root value
};

// Fails the current read with `what` and the path, as a Format exception.
[[noreturn]] void FailRead(const ReadContext& ctx, std::string_view what);

// "$type" or "typeName".
inline bool IsTypeTagKey(std::string_view key) {
    return key == "$type" || key == "typeName";
}

}  // namespace platform::json

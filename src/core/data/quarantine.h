#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quendar::Core {

// The key under which an unreadable record's text is kept: "<key>.bad.<UTC time>", with "-2",
// "-3"... added while `taken` says the name is used.
std::string QuarantineKey(std::string_view key, const std::function<bool(const std::string&)>& taken);

// Logs "Stored record <key> <reason>; its text was kept under <badKey>."
void LogQuarantine(std::string_view key, std::string_view badKey, std::string_view reason);

// True when `text` holds a record worth keeping (not empty, not the text null).
bool WorthQuarantine(const std::optional<std::string>& text);

}  // namespace Quendar::Core

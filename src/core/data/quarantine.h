#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace Quendar::Core {

// The key under which an unreadable record's text is kept: "<key>.bad.<UTC time>", with "-2",
// "-3"... added while `taken` says the name is used.
std::string QuarantineKey(std::string_view key, const std::function<bool(const std::string&)>& taken);

// Logs "Stored record <key> <reason>; its text was kept under <badKey>."
void LogQuarantine(std::string_view key, std::string_view badKey, std::string_view reason);

// True when `text` holds a record worth keeping (not empty, not the text null).
bool WorthQuarantine(const std::optional<std::string>& text);

// The last text a storage kept aside: the load, the version check and the start guard may each
// refuse the same damaged record, and one copy of it is enough.
class KeptTexts {
public:
    bool AlreadyKept(const std::string& text) const { return last_ && *last_ == text; }
    void Remember(std::string text) { last_ = std::move(text); }

private:
    std::optional<std::string> last_;
};

// Writes `text` to "<file>.<key>.bad.<UTC time>" beside `file` (never over an earlier copy);
// answers the new file's name.
Result<std::string> KeepBesideFile(const std::filesystem::path& file, std::string_view key,
                                   const std::string& text);

}  // namespace Quendar::Core

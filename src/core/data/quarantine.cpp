/*
 * Decides whether a stored text is worth keeping aside, finds a free name for the copy and logs
 * where it went. The copy goes either under a key, which the caller writes, or into a file written
 * here.
 */
#include "core/data/quarantine.h"

#include <fstream>

#include "platform/console.h"
#include "platform/json/codec.h"
#include "platform/prefs/data_folder.h"

namespace Quendar::Core {

std::string QuarantineKey(std::string_view key, const std::function<bool(const std::string&)>& taken) {
    std::string base = std::string(key) + platform::QuarantineSuffix();
    std::string name = base;
    // Counting starts at 2 because the bare name is the first copy: base, base-2, base-3.
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

void LogQuarantine(std::string_view key, std::string_view badKey, std::string_view reason) {
    platform::Console::Error("Stored record " + std::string(key) + " " + std::string(reason) +
                             "; its text was kept under " + std::string(badKey) + ".");
}

Result<std::string> KeepBesideFile(const std::filesystem::path& file, std::string_view key,
                                   const std::string& text) {
    const std::string base = file.string() + "." + std::string(key) + platform::QuarantineSuffix();
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the last check brings out errors of buffered writes, such as a full disk,
    // while they can still be reported.
    if (out) out.flush();
    if (!out) return Result<std::string>::Err("could not write " + name);
    return Result<std::string>::Ok(std::filesystem::path(name).filename().string());
}

bool WorthQuarantine(const std::optional<std::string>& text) {
    if (!text) return false;
    // Trimming first makes blank text and a padded null count as nothing to keep.
    auto trimmed = platform::json::detail::TrimText(*text);
    return !trimmed.empty() && trimmed != "null";
}

}  // namespace Quendar::Core

#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The stored preferences: text values by text key, kept in one small JSON file that is read
// once and rewritten whole on every change. A rewrite goes to a temporary file, is flushed to
// disk and then renamed over the old one, so a crash leaves the old file or the new one, never
// half of either. A file that cannot be read is kept aside (renamed with a ".bad.<time>" suffix)
// and reported, not overwritten.
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";
    // The largest preferences file read or written; a larger one on disk is kept aside like an
    // unreadable one, and a change that would make the file larger raises the IO exception.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

    // `what` names the file in messages ("preferences", "credentials").
    explicit Preferences(std::filesystem::path file, std::string what = "preferences");

    // The player's preferences in UserDataFolder(), read on first use.
    static Preferences& Shared();
#ifndef CLAWRUN_RELEASE
    // Forgets the shared instance; the next Shared() reads the file again (tests).
    static void ResetForTesting();
    // Runs between the flushed temporary file and the rename (tests that crash a writer there).
    static void SetBeforeRenameHookForTesting(std::function<void()> hook);
#endif

    bool HasKey(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    // These write the file before they return; a failed write raises the IO exception and
    // leaves the values as they were. Key and value are stored as valid UTF-8: an ill-formed
    // sequence becomes U+FFFD, with a warning naming the key.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const noexcept {
        return file_;
    }
    // Where this process writes the new text before renaming it over the file.
    std::filesystem::path TemporaryFile() const;

private:
    void Load();
    // Renames the unreadable file aside, never over an earlier copy; answers the new name.
    std::filesystem::path KeepAside();
    void Write(const std::map<std::string, std::string, std::less<>>& values) const;

    std::filesystem::path file_;
    std::string what_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform

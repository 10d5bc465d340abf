#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/preferences.h"

namespace platform {

// The online client's secrets (session tokens): "credentials.json" in UserStateFolder(), apart
// from the preferences and the save file, so no snapshot, report or save ever carries them. The
// folder is 0700 and the file 0600; it is written as the preferences are (a flushed temporary
// file renamed over the old one), and an unreadable file is kept aside and reads empty. Values
// appear in no log line and no exception text.
class CredentialsStore {
public:
    static constexpr const char* kFileName = "credentials.json";

    explicit CredentialsStore(std::filesystem::path file);

    // The player's credentials in UserStateFolder(), read on first use.
    static CredentialsStore& Shared();

    bool Has(std::string_view key) const;
    std::optional<std::string> Get(std::string_view key) const;
    // Written before they return; a failure raises the IO exception (naming the file, never the
    // value) and leaves the stored values as they were.
    void Set(std::string_view key, std::string_view value);
    void Delete(std::string_view key);

    const std::filesystem::path& File() const noexcept { return file_.File(); }

private:
    Preferences file_;

#ifndef CLAWRUN_RELEASE
public:
    static void ResetForTesting();
#endif
};

}  // namespace platform

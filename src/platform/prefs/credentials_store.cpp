/*
 * Forwards key and value calls to a Preferences object opened on a file of its own, so parsing,
 * locking and the write-then-rename come from there. One shared instance is built under a mutex on
 * first use and handed out by reference.
 */
#include "platform/prefs/credentials_store.h"

#include <mutex>

#include "platform/prefs/data_folder.h"

namespace platform {
namespace {

std::unique_ptr<CredentialsStore>& SharedSlot() {
    static std::unique_ptr<CredentialsStore> shared;
    return shared;
}
std::mutex g_sharedMutex;

}  // namespace

// The second argument names the contents in messages: an unreadable file is reported as "The
// credentials file ...".
CredentialsStore::CredentialsStore(std::filesystem::path file) : file_(std::move(file), "credentials") {}

CredentialsStore& CredentialsStore::Shared() {
    std::lock_guard lock(g_sharedMutex);
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<CredentialsStore>(UserStateFolder() / kFileName);
    return *slot;
}

#ifndef CLAWRUN_RELEASE
void CredentialsStore::ResetForTesting() {
    std::lock_guard lock(g_sharedMutex);
    SharedSlot().reset();
}
#endif

bool CredentialsStore::Has(std::string_view key) const {
    return file_.HasKey(key);
}

std::optional<std::string> CredentialsStore::Get(std::string_view key) const {
    return file_.GetString(key);
}

void CredentialsStore::Set(std::string_view key, std::string_view value) {
    file_.SetString(key, value);
}

void CredentialsStore::Delete(std::string_view key) {
    file_.DeleteKey(key);
}

}  // namespace platform

/*
 * Holds a map of strings in memory and mirrors it to one JSON file. Loading happens once, in the
 * constructor: an absent file leaves the map empty, and an unreadable or oversized one is first
 * renamed aside. A change copies the map, writes the copy to disk and only then moves it into
 * place, so memory never runs ahead of the file. The same code picks the user's folders and
 * creates them private. One mutex per object guards its values, and a global one guards the shared
 * instance.
 */
#include "platform/prefs/preferences.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/json/utf8.h"
#include "platform/prefs/data_folder.h"

namespace platform {
namespace {

// One hook serves every Preferences object in the process, including the one inside a credentials
// store. An empty function means no hook.
std::function<void()>& BeforeRenameHook() {
    static std::function<void()> hook;
    return hook;
}

std::unique_ptr<Preferences>& SharedSlot() {
    static std::unique_ptr<Preferences> shared;
    return shared;
}
std::mutex g_sharedMutex;

// Takes the error number as an argument so that callers can save errno before cleanup calls such
// as close overwrite it.
[[noreturn]] void ThrowIO(const std::string& what, const std::filesystem::path& path, int error) {
    throw Exception(what + " " + path.string() + ": " + std::strerror(error), ExceptionKind::IO);
}

// write may accept only part of the text: if 4 of 10 bytes go out, the next turn sends the other 6
// from offset 4. A call interrupted by a signal is repeated.
void WriteAll(int fd, const std::string& text, const std::filesystem::path& path) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            ThrowIO("Could not write", path, error);
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

std::filesystem::path UserDataFolder() {
    // An empty variable counts as unset. Without a usable HOME either, the result is relative to
    // the working directory: ./.local/share/clawrun.
    if (const char* home = std::getenv("CLAWRUN_DATA_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "clawrun";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "clawrun";
}

std::filesystem::path UserStateFolder() {
    if (const char* home = std::getenv("CLAWRUN_DATA_HOME"); home && *home)
        return std::filesystem::path(home) / "state";
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "clawrun";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "state" / "clawrun";
}

// Works from the top down: the recursion climbs until it meets an existing folder, then each
// missing level is made on the way back. The comparison with parent_path() ends it at the root,
// which is its own parent.
void CreatePrivateFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return;
    if (folder.has_parent_path() && folder.parent_path() != folder) CreatePrivateFolder(folder.parent_path());
    if (::mkdir(folder.c_str(), 0700) != 0) {
        // Another process may have created the folder since the check above; that counts as
        // success.
        if (errno == EEXIST && std::filesystem::is_directory(folder, ec)) return;
        ThrowIO("Could not create the folder", folder, errno);
    }
    // mkdir only narrows by the umask; an odd umask must not take the owner's rights.
    ::chmod(folder.c_str(), 0700);
}

std::string QuarantineSuffix() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    // The time has a resolution of one second and takes 16 characters, so it fits the buffer.
    // KeepAside adds a counter when two names coincide.
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(".bad.") + buf;
}

Preferences::Preferences(std::filesystem::path file, std::string what)
    : file_(std::move(file)), what_(std::move(what)) {
    Load();
}

Preferences& Preferences::Shared() {
    // Held while the file loads too, so threads that arrive together get one instance and one
    // read.
    std::lock_guard lock(g_sharedMutex);
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<Preferences>(UserDataFolder() / kFileName);
    return *slot;
}

#ifndef CLAWRUN_RELEASE
void Preferences::ResetForTesting() {
    // Destroys the instance, so references obtained from Shared() earlier must not be used after
    // this.
    std::lock_guard lock(g_sharedMutex);
    SharedSlot().reset();
    BeforeRenameHook() = nullptr;
}
#endif

#ifndef CLAWRUN_RELEASE
void Preferences::SetBeforeRenameHookForTesting(std::function<void()> hook) {
    BeforeRenameHook() = std::move(hook);
}
#endif

void Preferences::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        if (ec) ThrowIO("Could not look for", file_, ec.value());
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) ThrowIO("Could not open", file_, errno);
    // Read at most one byte past the limit: enough to know the file is too large.
    const auto size = std::filesystem::file_size(file_, ec);
    // A 10-byte file gets an 11-byte buffer and gcount answers 10; a file over the limit fills
    // limit + 1 bytes and is caught below. If the size is unknown, the limit is assumed.
    std::string text(static_cast<size_t>(std::min<uintmax_t>(ec ? kMaxFileBytes : size, kMaxFileBytes)) + 1,
                     '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Coming up short is normal here and sets only the eof and fail bits, so bad() alone signals a
    // read error.
    if (in.bad()) ThrowIO("Could not read", file_, errno);
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        auto aside = KeepAside();
        Console::Error("The " + what_ + " file " + file_.string() + " is larger than the limit of " +
                       std::to_string(kMaxFileBytes >> 20) + " MiB; it was kept as " +
                       aside.filename().string() + " and the " + what_ + " start empty.");
        return;
    }

    // With exceptions off, malformed text yields a discarded value, which is not an object. An
    // empty file takes this path as well.
    auto json = nlohmann::json::parse(text, nullptr, false);
    bool readable = json.is_object();
    if (readable) {
        // Every value is checked before any is stored: {"a": "x", "b": 1} is set aside whole, and
        // "a" is not loaded.
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                readable = false;
                break;
            }
        }
    }
    if (!readable) {
        auto aside = KeepAside();
        Console::Error("The " + what_ + " file " + file_.string() + " could not be read; it was kept as " +
                       aside.filename().string() + " and the " + what_ + " start empty.");
        return;
    }
    for (const auto& [key, value] : json.items()) values_.emplace(key, value.get<std::string>());
}

std::filesystem::path Preferences::KeepAside() {
    auto base = file_;
    base += QuarantineSuffix();
    // The first try has no number; later ones end in -2, -3 and so on until a name is free.
    for (int n = 1;; ++n) {
        auto aside = base;
        if (n > 1) aside += "-" + std::to_string(n);
        // Two unreadable files within one second get two names: a copy is never replaced.
        if (::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) ThrowIO("Could not keep aside", file_, errno);
        // No RENAME_NOREPLACE on this file system: a hard link never replaces either.
        if (::link(file_.c_str(), aside.c_str()) != 0) {
            if (errno == EEXIST) continue;
            ThrowIO("Could not keep aside", file_, errno);
        }
        ::unlink(file_.c_str());
        return aside;
    }
}

// Callers hold mutex_, which also keeps two threads from sharing the temporary file. The text is
// built and measured before the disk is touched, so a failure up to there leaves no trace.
void Preferences::Write(const std::map<std::string, std::string, std::less<>>& values) const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json[key] = value;
    std::string text;
    try {
        text = json.dump(2);
    } catch (const nlohmann::json::exception& e) {
        throw Exception("Could not write " + file_.string() + ": " + e.what(), ExceptionKind::IO);
    }
    text += '\n';
    if (text.size() > kMaxFileBytes)
        throw Exception("Could not write " + file_.string() + ": the " + what_ + " would take " +
                            std::to_string(text.size()) + " bytes, over the limit of " +
                            std::to_string(kMaxFileBytes >> 20) + " MiB.",
                        ExceptionKind::IO);

    CreatePrivateFolder(file_.parent_path());

    // One temporary name per process: two games starting at once on one data home would otherwise
    // write into each other's half-written file, and one of them would rename the other's away.
    auto temp = TemporaryFile();
    // The mode takes effect on creation and the rename carries it over to the final file. O_TRUNC
    // clears a leftover of the same name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) ThrowIO("Could not create", temp, errno);
    try {
        WriteAll(fd, text, temp);
        // Flushed before the rename, or a power loss could leave the new name pointing at
        // incomplete contents.
        if (::fsync(fd) != 0) {
            int error = errno;
            ::close(fd);
            fd = -1;
            ThrowIO("Could not flush", temp, error);
        }
        int closed = ::close(fd);
        // Cleared before the check, so the handler below does not close the descriptor again.
        fd = -1;
        if (closed != 0) ThrowIO("Could not close", temp, errno);
        if (auto& hook = BeforeRenameHook()) hook();
        if (::rename(temp.c_str(), file_.c_str()) != 0) ThrowIO("Could not replace", file_, errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // The rename itself must reach the disk too.
    int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place by now, so failing to open or flush the folder raises
    // nothing.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::filesystem::path Preferences::TemporaryFile() const {
    // Appending to the full path keeps the file in the same folder, as rename cannot cross file
    // systems. For process 42 the name ends in ".tmp.42".
    auto temp = file_;
    temp += ".tmp." + std::to_string(::getpid());
    return temp;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

std::optional<std::string> Preferences::GetString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    // Takes no lock itself: the other overload locks mutex_, which is not recursive.
    auto v = GetString(key);
    return v ? *v : std::string(fallback);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    size_t badKey = 0, badValue = 0;
    std::string validKey = json::ToValidUtf8(key, &badKey);
    std::string validValue = json::ToValidUtf8(value, &badValue);
    if (badKey + badValue)
        Console::Warning(
            "Invalid UTF-8 in preference " + validKey + ": " + std::to_string(badKey + badValue) +
            (badKey + badValue == 1 ? " byte sequence was" : " byte sequences were") + " stored as U+FFFD.");
    std::lock_guard lock(mutex_);
    // Changing a copy means that a throw from Write leaves values_ matching the old file.
    auto next = values_;
    next.insert_or_assign(std::move(validKey), std::move(validValue));
    Write(next);
    values_ = std::move(next);
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting an absent key writes nothing, so it cannot fail on the disk.
    if (it == values_.end()) return;
    auto next = values_;
    next.erase(std::string(key));
    Write(next);
    values_ = std::move(next);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    // The file stays and holds an empty object; the values are cleared only once that is written.
    Write({});
    values_.clear();
}

}  // namespace platform

/*
 * Checks the credentials store against the real file system, with each file kept in a temporary
 * folder. The cases cover how environment variables choose the path, the permissions of what is
 * written, a writer killed just before the rename, and the absence of stored values from console
 * lines and exception text.
 */
#include "platform/prefs/credentials_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/prefs/data_folder.h"
#include "platform/storage/testing/temp_folder.h"

namespace platform {
namespace {

using testing::TempFolder;

constexpr const char* kToken = "tok-5f1e0c9a77d2";

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Masks off the file type bits, so the result compares directly with 0700 or 0600.
mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// Sets an environment variable for the life of the object.
struct EnvVar {
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied before the change, since setenv may invalidate the pointer getenv returned. The
        // optional tells a variable that was unset from one that was empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CredentialsStoreTest, TheStateFolderFollowsTheEnvironment) {
    EnvVar home("HOME", "/home/p");
    {
        EnvVar data("CLAWRUN_DATA_HOME", "/data");
        EnvVar xdg("XDG_STATE_HOME", "/xdg");
        EXPECT_EQ(UserStateFolder(), std::filesystem::path("/data/state"));
    }
    // A null value unsets the variable, so the next lookup falls through to XDG_STATE_HOME.
    EnvVar data("CLAWRUN_DATA_HOME", nullptr);
    {
        EnvVar xdg("XDG_STATE_HOME", "/xdg");
        EXPECT_EQ(UserStateFolder(), std::filesystem::path("/xdg/clawrun"));
    }
    EnvVar xdg("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(UserStateFolder(), std::filesystem::path("/home/p/.local/state/clawrun"));
    // The shared store keeps the path it was built with, so any earlier instance must go before
    // the variable changes, and this one must go afterwards.
    CredentialsStore::ResetForTesting();
    {
        EnvVar here("CLAWRUN_DATA_HOME", "/somewhere");
        EXPECT_EQ(CredentialsStore::Shared().File(),
                  std::filesystem::path("/somewhere/state/credentials.json"));
    }
    CredentialsStore::ResetForTesting();
}

TEST(CredentialsStoreTest, KeysAreKeptPrivateWhateverTheUmask) {
    TempFolder folder;
    const auto file = folder / "state" / CredentialsStore::kFileName;
    // With a umask of 0 nothing is masked out, so the modes checked below come from the store's
    // own calls.
    const mode_t old = ::umask(0);
    {
        CredentialsStore store(file);
        EXPECT_FALSE(store.Has("Quendar-Session"));
        store.Set("Quendar-Session", kToken);
        store.Set("X-Session-Token", "other");
        store.Delete("X-Session-Token");
    }
    ::umask(old);
    EXPECT_EQ(ModeOf(folder / "state"), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
    // A second store reads the file again, so these checks cover what reached the disk and not the
    // first store's memory.
    CredentialsStore again(file);
    EXPECT_EQ(again.Get("Quendar-Session"), kToken);
    EXPECT_FALSE(again.Has("X-Session-Token"));
}

TEST(CredentialsStoreTest, AWriterKilledBeforeTheRenameKeepsTheOldFile) {
    TempFolder folder;
    const auto file = folder / CredentialsStore::kFileName;
    CredentialsStore(file).Set("Quendar-Session", "old");
    const std::string before = ReadFile(file);
    // The block runs in a child process, so neither the hook nor the kill touches this one.
    // Reaching exit(0) would mean the hook never ran, and the expectation would fail.
    EXPECT_EXIT(
        {
            CredentialsStore store(file);
            Preferences::SetBeforeRenameHookForTesting([] { std::raise(SIGKILL); });
            store.Set("Quendar-Session", "new");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(CredentialsStore(file).Get("Quendar-Session"), "old");
}

TEST(CredentialsStoreTest, NoValueReachesTheConsoleOrAnException) {
    TempFolder folder;
    const auto file = folder / CredentialsStore::kFileName;
    ConsoleCapture capture;
    // An unreadable file is kept aside and reads empty.
    {
        std::ofstream out(file);
        out << "{\"Quendar-Session\": \"" << kToken << "\", broken";
    }
    CredentialsStore store(file);
    EXPECT_FALSE(store.Has("Quendar-Session"));
    int aside = 0;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        aside += e.path().filename().string().rfind("credentials.json.bad.", 0) == 0;
    EXPECT_EQ(aside, 1);
    // A value with a broken byte is repaired with a warning that names only the key.
    store.Set("Quendar-Session", std::string(kToken) + "\xff");
    // The byte 0xFF never occurs in valid UTF-8; it becomes U+FFFD, which is EF BF BD when
    // encoded.
    EXPECT_EQ(store.Get("Quendar-Session"), std::string(kToken) + "\xef\xbf\xbd");
    // A write that fails says which file, not what was written.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // a folder where the file should go
    try {
        store.Set("X-Session-Token", kToken);
        ADD_FAILURE() << "the write should fail";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).find(kToken), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // At least the set-aside error and the repair warning must be there; otherwise the loop below
    // could pass on an empty capture.
    EXPECT_GE(capture.Entries().size(), 2u);
    for (const auto& entry : capture.Entries())
        EXPECT_EQ(entry.text.find(kToken), std::string::npos) << entry.text;
}

}  // namespace
}  // namespace platform

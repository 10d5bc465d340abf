/*
 * Checks through real files that Preferences keeps its values from one instance to the next,
 * replaces its file whole or not at all, and moves a file it cannot load to one side. A test
 * typically writes through one Preferences and opens a second on the same path, so an expected
 * value must have come from disk. Writers that die or race run in child processes. Messages are
 * read through a ConsoleCapture, made before the Preferences it watches so that messages from
 * loading are counted too.
 */
#include "platform/prefs/preferences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/prefs/data_folder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

// Gives the whole content, or an empty string when the file cannot be opened, so comparing with
// known text also fails for a missing file.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::ResetForTesting();
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together, as in "ValuesSurviveARestart-4711", keep test
        // processes that run at the same time out of each other's folders.
        folder = UserDataFolder() / "prefs" / (std::string(info->name()) + "-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a run that never reached TearDown is
        // cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / Preferences::kFileName;
    }
    void TearDown() override {
        Preferences::ResetForTesting();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder, file;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("SettingData"));
        prefs.SetString("SettingData", R"({"Music":0.5})");
        prefs.SetString("other", "x");
        prefs.DeleteKey("other");
    }
    Preferences again(file);
    EXPECT_EQ(again.GetString("SettingData"), R"({"Music":0.5})");
    // The deletion has to reach the file too, not just the first object's memory.
    EXPECT_FALSE(again.HasKey("other"));
    EXPECT_EQ(again.GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferencesTest, TheDataFolderFollowsTheEnvironment) {
    const char* saved = std::getenv("CLAWRUN_DATA_HOME");
    // Copied because the setenv calls below may invalidate the pointer getenv returned; after
    // them, saved only tells whether the variable was set.
    std::string keep = saved ? saved : "";
    ::setenv("CLAWRUN_DATA_HOME", folder.c_str(), 1);
    // This variable names the data folder itself, while the two fallbacks below get further
    // folders appended.
    EXPECT_EQ(Preferences::Shared().File(), folder / "preferences.json");
    ::unsetenv("CLAWRUN_DATA_HOME");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(UserDataFolder(), std::filesystem::path("/xdg/clawrun"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(UserDataFolder(), std::filesystem::path("/home/p/.local/share/clawrun"));
    if (saved) ::setenv("CLAWRUN_DATA_HOME", keep.c_str(), 1);
}

TEST_F(PreferencesTest, AWriterKilledBeforeTheRenameLeavesTheOldFile) {
    Preferences(file).SetString("SettingData", "old");
    const std::string before = ReadFile(file);
    // The statement runs in a child process, so the hook and the kill do not touch this one. If
    // the hook never ran, the child would exit with 0 and the KilledBySignal check would fail.
    EXPECT_EXIT(
        {
            Preferences prefs(file);
            Preferences::SetBeforeRenameHookForTesting([] { std::raise(SIGKILL); });
            prefs.SetString("SettingData", "new");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(file), before);
    int halves = 0;  // the killed writer's half, under its own process's name
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        halves += entry.path().filename().string().rfind("preferences.json.tmp.", 0) == 0;
    // Exactly one half-written file shows that the child died after starting its temporary file
    // and before renaming it.
    EXPECT_EQ(halves, 1);
    Preferences after(file);
    EXPECT_EQ(after.GetString("SettingData"), "old");
    // The leftover must not hinder a later writer, which uses this process's name for its own
    // temporary file.
    after.SetString("SettingData", "newer");
    EXPECT_EQ(Preferences(file).GetString("SettingData"), "newer");
}

TEST_F(PreferencesTest, TwoGamesWritingAtOnceBothSucceed) {
    // Two games started together on a new data home both write their settings at once.
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child leaves through _exit on both paths. Returning from here would run TearDown in
        // the child and delete the folder under the other writer.
        if (writers[w] == 0) {
            try {
                Preferences prefs(file);
                for (int i = 0; i < 300; ++i)
                    prefs.SetString("writer" + std::to_string(w), std::to_string(i));
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        // Both children are reaped before the file is opened, so the checks below see its final
        // state.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ConsoleCapture capture;
    Preferences after(file);
    // Asks only that the surviving file loads without an error, not which writer's keys it holds.
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 0u);
    // The prefix has no final dot, so a temporary file under any process's name counts. Searching
    // from position 0 gives 0 for a match at the start and npos otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().rfind("preferences.json.tmp", 0), std::string::npos);
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    {
        std::ofstream out(file);
        // The text stops where the value of "broken" should follow, so the document does not parse
        // although its first pair is complete.
        out << R"({"SettingData": "ok", "broken": )";
    }
    ConsoleCapture capture;
    Preferences prefs(file);
    // Nothing is salvaged from the readable part: the store starts empty.
    EXPECT_FALSE(prefs.HasKey("SettingData"));
    ASSERT_EQ(capture.Count(ConsoleLevel::Error), 1u);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("preferences.json.bad.", 0) == 0) {
            ++aside;
            EXPECT_EQ(ReadFile(entry.path()), R"({"SettingData": "ok", "broken": )");
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(PreferencesTest, AFailedWriteRaisesAndKeepsTheValues) {
    Preferences prefs(file);
    prefs.SetString("a", "1");
    // A directory already standing at that path makes opening it as a file fail.
    std::filesystem::create_directory(prefs.TemporaryFile());  // the temporary file cannot be made
    try {
        prefs.SetString("a", "2");
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::IO);
    }
    // The failed value must not stay in memory either, or this object and the file would disagree.
    EXPECT_EQ(prefs.GetString("a"), "1");
    EXPECT_EQ(Preferences(file).GetString("a"), "1");
}

TEST_F(PreferencesTest, InvalidUtf8IsStoredRepairedAndReadsAgain) {
    ConsoleCapture capture;
    {
        Preferences prefs(file);
        // C3 opens a two-byte UTF-8 sequence, and the string ends before the second byte.
        prefs.SetString("Name", "Kim\xC3");
    }
    EXPECT_EQ(
        capture.Texts(ConsoleLevel::Warning),
        std::vector<std::string>{"Invalid UTF-8 in preference Name: 1 byte sequence was stored as U+FFFD."});
    Preferences again(file);
    // EF BF BD is U+FFFD in UTF-8, in place of the single stray byte.
    EXPECT_EQ(again.GetString("Name"), "Kim\xEF\xBF\xBD");
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 0u);
}

int AsideCount(const std::filesystem::path& folder) {
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        aside += entry.path().filename().string().rfind("preferences.json.bad.", 0) == 0;
    return aside;
}

TEST_F(PreferencesTest, TwoUnreadableFilesInOneSecondAreBothKept) {
    ConsoleCapture capture;
    // Retried when the clock passes a second between the two, which would hide the clash.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The suffix is taken before and after the two loads. If both are equal, both files were
        // put aside within the same second and had to compete for one name.
        const std::string before = QuarantineSuffix();
        for (const char* text : {"{first", "{second"}) {
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before Preferences opens the file.
            std::ofstream(file) << text;
            Preferences prefs(file);
        }
        if (QuarantineSuffix() != before) continue;
        // A set, because directory order is unspecified; a file overwritten by the other would
        // leave one text missing.
        std::set<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind("preferences.json.bad.", 0) == 0)
                kept.insert(ReadFile(entry.path()));
        EXPECT_EQ(kept, (std::set<std::string>{"{first", "{second"}));
        EXPECT_TRUE(std::filesystem::exists(folder / ("preferences.json" + before + "-2")));
        return;
    }
    GTEST_SKIP() << "the clock passed a second in every attempt";
}

TEST_F(PreferencesTest, TheSizeLimitHoldsForReadingAndWriting) {
    {
        std::ofstream out(file);
        // The key, quotes and braces add 9 bytes to the value, so the file is just over the limit.
        out << "{\"a\": \"" << std::string(Preferences::kMaxFileBytes, 'x') << "\"}";
    }
    {
        ConsoleCapture capture;
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("a"));
        auto errors = capture.Texts(ConsoleLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string() + " is larger than the limit of 4 MiB"), std::string::npos)
            << errors[0];
        EXPECT_EQ(AsideCount(folder), 1);
    }
    Preferences prefs(file);
    prefs.SetString("a", "small");
    const std::string before = ReadFile(file);
    try {
        // The value alone fills the limit, so the JSON around it must push the file over.
        prefs.SetString("b", std::string(Preferences::kMaxFileBytes, 'y'));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::IO);
        EXPECT_NE(std::string(e.what()).find("over the limit of 4 MiB"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(PreferencesTest, TheFoldersItCreatesArePrivate) {
    // Under 022 a folder made with the default mode would come out as 0755, so 0700 below can only
    // come from the mode asked for. The mask belongs to the whole process and is put back before
    // any check can leave the test.
    const mode_t old = ::umask(022);
    auto nested = folder / "made" / "here";
    Preferences prefs(nested / Preferences::kFileName);
    prefs.SetString("a", "1");
    ::umask(old);
    for (const auto& made : {folder / "made", nested}) {
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
}

}  // namespace
}  // namespace platform

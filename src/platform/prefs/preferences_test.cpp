#include "platform/prefs/preferences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/prefs/data_folder.h"

#include <unistd.h>

namespace platform {
namespace {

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
        folder = UserDataFolder() / "prefs" / info->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / Preferences::kFileName;
    }
    void TearDown() override { Preferences::ResetForTesting(); }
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
    EXPECT_FALSE(again.HasKey("other"));
    EXPECT_EQ(again.GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferencesTest, TheDataFolderFollowsTheEnvironment) {
    const char* saved = std::getenv("CLAWRUN_DATA_HOME");
    std::string keep = saved ? saved : "";
    ::setenv("CLAWRUN_DATA_HOME", folder.c_str(), 1);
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
    EXPECT_EXIT(
        {
            Preferences prefs(file);
            Preferences::SetBeforeRenameHookForTesting([] { std::raise(SIGKILL); });
            prefs.SetString("SettingData", "new");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.tmp"));  // the killed writer's half
    Preferences after(file);
    EXPECT_EQ(after.GetString("SettingData"), "old");
    after.SetString("SettingData", "newer");
    EXPECT_EQ(Preferences(file).GetString("SettingData"), "newer");
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    {
        std::ofstream out(file);
        out << R"({"SettingData": "ok", "broken": )";
    }
    ConsoleCapture capture;
    Preferences prefs(file);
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
    std::filesystem::create_directory(folder / "preferences.json.tmp");  // the temporary file cannot be made
    try {
        prefs.SetString("a", "2");
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::IO);
    }
    EXPECT_EQ(prefs.GetString("a"), "1");
    EXPECT_EQ(Preferences(file).GetString("a"), "1");
}

}  // namespace
}  // namespace platform

/*
 * Runs the store against a small data folder written for each test. SetUp resets the frame loop,
 * writes the settings and tables and points the file store at them; the tests then call Initialize
 * themselves, so they can add files first. Initialize reads the settings but no tables, which is
 * why a first asynchronous lookup stays pending until Frame runs the loop.
 */
#include "platform/localization/localization_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/localization/localized_string.h"
#include "platform/tasks/cancellation.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class LocalizationStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        // The process id and the test name keep runs side by side in separate folders; remove_all
        // clears what an earlier run with the same name left.
        root_ = fs::temp_directory_path() / ("clawrun-localization-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        Write("Localization/LocalizationSettings.json",
              R"({"culture": "en-GB", "fallbacks": {"en-GB": ["en"]}})");
        // The en table has the four keys and en-GB only "colour", so the other keys have to come
        // from the fallback. General exists in en alone.
        Write(
            "Localization/en/RetentionUILocalize.json",
            R"({"text_survival_day": "Survive {0} days", "colour": "color", "day": "Day {run.day}", "two": "{0} of {1}"})");
        Write("Localization/en-GB/RetentionUILocalize.json", R"({"colour": "colour"})");
        Write("Localization/en/General.json", R"({"ok": "OK"})");
        FileAssetStore::Main().SetRoot(root_);
    }
    void TearDown() override {
        FrameLoop::ResetForTesting();
        fs::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the store reads it.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    void Frame(int n = 1) { FrameLoop::Main().RunFrames(n, FrameLoop::kFixedDeltaTime); }
    LocalizationStore& Store() { return LocalizationStore::Main(); }
    fs::path root_;
};

TEST_F(LocalizationStoreTest, CultureFirstThenItsFallbacks) {
    Store().Initialize();
    EXPECT_EQ(Store().Chain(), (std::vector<std::string>{"en-GB", "en"}));
    // Both tables have this key, and the one from en-GB wins over "color".
    EXPECT_EQ(Store().GetRaw("RetentionUILocalize", "colour"), "colour");
    const std::vector<FormatArgument> five = {5};
    EXPECT_EQ(Store().GetRaw("RetentionUILocalize", "text_survival_day", five), "Survive 5 days");
    EXPECT_EQ(Store().GetRaw("RetentionUILocalize", "text_survival_day"), "Survive {0} days");  // raw
    EXPECT_EQ(Store().GetRaw("RetentionUILocalize", "none"), std::nullopt);
    EXPECT_EQ(Store().GetRaw("NoTable", "none"), std::nullopt);
    EXPECT_EQ(Store().GetLocalizedString("RetentionUILocalize", "none"),
              "[Err] Missing `RetentionUILocalize#none`");
    EXPECT_THROW(Store().GetRaw("RetentionUILocalize", "two", five), FormatError);  // {1} of one argument
}

TEST_F(LocalizationStoreTest, BadTableFilesLoadEmptyAndAreNamed) {
    Write("Localization/en/Listed.json", R"(["a"])");
    Write("Localization/en/Twice.json", R"({"a": "1", "b": "2", "a": "3"})");
    Write("Localization/en/Nested.json", R"({"a": {"b": "c"}})");
    ConsoleCapture capture;
    Store().Initialize();
    // Initialize alone would not touch the three bad files.
    Store().PreloadAllTables();
    // The entry "b" is sound by itself, but the repeated "a" empties the whole table.
    EXPECT_EQ(Store().GetRaw("Twice", "b"), std::nullopt);
    EXPECT_EQ(Store().GetRaw("General", "ok"), "OK");
    const auto& problems = Store().Problems();
    ASSERT_EQ(problems.size(), 3u);
    auto mentions = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("Listed.json: not an object of texts"));
    EXPECT_TRUE(mentions("Twice.json: the key \"a\" is repeated"));
    EXPECT_TRUE(mentions("Nested.json"));
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error).size(), 3u);
}

TEST_F(LocalizationStoreTest, OperationDoneInsideTheCallWhenLoadedElseAFrameLaterOnce) {
    Store().Initialize();
    int late = 0;
    auto pending = Store().GetLocalizedStringAsync("General", "ok");
    EXPECT_FALSE(pending.IsDone());
    pending.Completed([&](const LocalizedStringOperation& op) {
        ++late;
        EXPECT_EQ(op.Result(), "OK");
    });
    EXPECT_EQ(late, 0);
    Frame();
    EXPECT_EQ(late, 1);
    Frame(3);
    EXPECT_EQ(late, 1);

    int now = 0;
    // The frame loaded General for en from its file and for en-GB as an empty entry, so the whole
    // chain is covered and the operation is done at once.
    auto loaded = Store().GetLocalizedStringAsync("General", "ok");
    EXPECT_TRUE(loaded.IsDone());
    loaded.Completed([&](const LocalizedStringOperation&) { ++now; });
    EXPECT_EQ(now, 1);  // inside the call
    EXPECT_EQ(Store().GetLocalizedStringAsync("General", "gone").Result(), "[Err] Missing `General#gone`");
    // This table has not been looked up in this test, so the operation is still pending and
    // reading Raw() throws.
    EXPECT_THROW(Store().GetLocalizedStringAsync("RetentionUILocalize", "text_survival_day", {1}).Raw(),
                 std::exception)
        << "not loaded yet";
}

TEST_F(LocalizationStoreTest, AwaitingCompletesOrIsCanceled) {
    Store().Initialize();
    auto waited = Store().GetLocalizedStringAsync("General", "ok").ToTask();
    CancellationTokenSource source;
    auto canceled = Store().GetLocalizedStringAsync("RetentionUILocalize", "colour").ToTask(source.Token());
    // Cancelling takes effect inside the call, with no frame run, and leaves the other task
    // waiting.
    source.Cancel();
    EXPECT_TRUE(canceled.IsCanceled());
    canceled.MarkObserved();
    EXPECT_FALSE(waited.IsCompleted());
    Frame();
    ASSERT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_EQ(waited.Result(), "OK");
}

TEST_F(LocalizationStoreTest, LocalizedStringToldWhenAvailableOnCultureAndVariableChanges) {
    Store().Initialize();
    // Set before the first lookup, because a variable that is not there makes the format throw.
    Store().Variables().Set("run", "day", 1);
    LocalizedString day("RetentionUILocalize", "day");
    std::vector<std::string> told;
    auto subscription = day.Subscribe([&](const std::string& text) { told.push_back(text); });
    EXPECT_TRUE(told.empty());  // the table loads next frame
    Frame();
    EXPECT_EQ(told, (std::vector<std::string>{"Day 1"}));
    // A change to a variable the text reads brings the new text inside the call, with no frame
    // needed.
    Store().Variables().Set("run", "day", 2);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(told.back(), "Day 2");
    Store().Variables().Set("run", "night", 2);  // not read by the text
    EXPECT_EQ(told.size(), 2u);

    LocalizedString colour("RetentionUILocalize", "colour");
    std::vector<std::string> colours;
    auto colourSubscription = colour.Subscribe([&](const std::string& text) { colours.push_back(text); });
    EXPECT_EQ(colours, (std::vector<std::string>{"colour"}));  // loaded: inside the call
    // The chain shrinks to en alone, whose table is loaded, so both strings are told again at
    // once; "Day 2" is told once more although its text is the same.
    Store().SetCulture("en");
    EXPECT_EQ(colours.back(), "color");
    EXPECT_EQ(told.size(), 3u);
}

}  // namespace
}  // namespace platform

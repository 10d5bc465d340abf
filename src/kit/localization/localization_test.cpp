/*
 * Checks both localisation facades against the real store: the marker for missing and empty texts,
 * waiting and cancelling, initialisation, and the fallback from smart to plain formatting. The
 * fixture writes small JSON tables into a temporary folder and points the asset store at it, and
 * the frame loop is stepped by hand so that a test decides when a table gets loaded. The later
 * tests stand outside the fixture: one reads the shipped tables, the other drives the fallback
 * with lambdas and needs no table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kit/localization/g_localizer.h"
#include "kit/localization/localize_utility.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/localization/localization_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/cancellation.h"

namespace {

using platform::FormatArgument;
using Quendar::Core::GLocalizer;

// Tables of the test's own in a temporary data folder.
class LocalizationFacadesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Write("Localization/en/General.json", R"({"ok": "OK", "blank": "", "two": "{0} of {1}"})");
        platform::FileAssetStore::Main().SetRoot(folder_.Path());
    }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
    void Write(const std::string& relative, const std::string& text) {
        // An ofstream does not create folders, so the parents must exist first. The stream is a
        // temporary, closed at the end of its statement, so the file is complete when Write
        // returns.
        std::filesystem::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }
    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60.0); }
    platform::testing::TempFolder folder_;
};

TEST_F(LocalizationFacadesTest, MissingAndEmptyTextsShowTheMarker) {
    // No frame has run yet: the immediate form gets its text from a table nobody loaded
    // beforehand.
    EXPECT_EQ(GLocalizer::Get("General", "ok"), "OK");
    const std::vector<FormatArgument> args{1, 2};
    EXPECT_EQ(GLocalizer::Get("General", "two", args), "1 of 2");
    // The entry exists but its text is empty, which counts as missing just like the unknown key
    // and the unknown table below.
    EXPECT_EQ(GLocalizer::Get("General", "blank"), "[Err] Missing `General#blank`");
    EXPECT_EQ(GLocalizer::Get("General", "nope"), "[Err] Missing `General#nope`");
    EXPECT_EQ(GLocalizer::Get("NoTable", "ok"), "[Err] Missing `NoTable#ok`");
    auto safe = GLocalizer::GetSafe("General", "blank");
    ASSERT_TRUE(safe.IsErr());
    EXPECT_EQ(*safe.Message, "[Err] Missing `General#blank`");
    auto good = GLocalizer::GetSafe("General", "ok");
    ASSERT_FALSE(good.IsErr());
    EXPECT_EQ(good.Value, "OK");
}

TEST_F(LocalizationFacadesTest, AsyncLookupsWaitForTheirTableAndCanBeCancelled) {
    auto text = GLocalizer::GetAsync("General", "ok");
    auto safe = GLocalizer::GetSafeAsync("General", "nope");
    EXPECT_FALSE(text.IsCompleted());  // the table loads in the next frame
    // The frames leave room for the load and for the poll in the update phase that notices it.
    Frame(2);
    ASSERT_TRUE(text.IsCompletedSuccessfully());
    EXPECT_EQ(text.Result(), "OK");
    ASSERT_TRUE(safe.IsCompletedSuccessfully());
    EXPECT_EQ(safe.Result().Message, "[Err] Missing `General#nope`");
    // Loaded now: at once.
    auto loaded = GLocalizer::GetAsync("General", "blank");
    ASSERT_TRUE(loaded.IsCompletedSuccessfully());
    EXPECT_EQ(loaded.Result(), "[Err] Missing `General#blank`");

    // A table not read so far is needed here: a lookup in General would finish at once and never
    // look at the token.
    Write("Localization/en/Other.json", R"({"k": "v"})");
    platform::CancellationTokenSource source;
    auto cancelled = GLocalizer::GetAsync("Other", "k", source.Token());
    // Cancelled before a frame runs, so the lookup is still waiting when the token fires.
    source.Cancel();
    Frame(2);
    EXPECT_TRUE(cancelled.IsCanceled());
    cancelled.MarkObserved();
}

TEST_F(LocalizationFacadesTest, InitializeReadsTheSettingsAndPreloadsTheTables) {
    // The settings file has to be in place before InitializeAsync, which reads it. No lookup
    // precedes the check, so General can only be loaded through the preload.
    Write("Localization/LocalizationSettings.json", R"({"culture": "en"})");
    auto init = GLocalizer::InitializeAsync();
    Frame();
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(platform::LocalizationStore::Main().IsTableLoaded("General"));
}

TEST_F(LocalizationFacadesTest, AFallbackThatFailsToo) {
    // One argument for two placeholders: the smart format fails, and so does the plain one.
    const std::vector<FormatArgument> one{7};
    // The text is "{0} of {1}" and only argument 0 is given. The second FormatError is raised
    // inside the handler of the first, and a handler does not catch its own exceptions, so it
    // reaches the caller.
    EXPECT_THROW(Game::LocalizeUtility::GetLocalizeString("General", "two", one), platform::FormatError);
    EXPECT_EQ(Game::LocalizeUtility::GetLocalizeString("General", "missing", one),
              "[Err] Missing `General#missing`");
}

// The shipped tables.
TEST(LocalizeUtilityTest, ShippedTextsByTableAndKey) {
    // Without the fixture the loop is reset by hand, here and at the end, and no temporary folder
    // is set as the data root.
    platform::FrameLoop::ResetForTesting();
    using Game::LocalizeUtility;
    EXPECT_EQ(LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "machine_item_title"),
              "Claw Machine");
    const std::vector<FormatArgument> five{5};
    EXPECT_EQ(LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "text_survival_day", five),
              "Survive 5 days");
    EXPECT_EQ(LocalizeUtility::GetLocalizeString(LocalizeUtility::GENERAL, "no_such_key"),
              "[Err] Missing `General#no_such_key`");
    platform::FrameLoop::ResetForTesting();
}

TEST(LocalizeUtilityTest, AFormatErrorFallsBackToThePlainFormatOfTheRawText) {
    const std::vector<FormatArgument> param{"first", "second"};
    const auto failing = []() -> std::string { throw platform::FormatError("the smart format gave up"); };
    // {0,6} pads "first", five characters, to a width of six with a space on the left; with the
    // space after "after" that makes the two spaces in the expected text.
    EXPECT_EQ(Game::LocalizeUtility::FormatWithFallback(
                  failing, [] { return std::string("{1} after {0,6}"); }, param),
              "second after  first");
    // Two arguments fill the indexes 0 and 1, so {2} is out of range for the plain format as well.
    EXPECT_THROW(Game::LocalizeUtility::FormatWithFallback(
                     failing, [] { return std::string("{2}"); }, param),
                 platform::FormatError);
    // Other failures are not caught.
    const auto broken = []() -> std::string {
        throw platform::Exception("no store", platform::ExceptionKind::IO);
    };
    // The handler names FormatError alone, so this exception passes through and the raw text is
    // not asked for.
    EXPECT_THROW(Game::LocalizeUtility::FormatWithFallback(
                     broken, [] { return std::string(); }, param),
                 platform::Exception);
}

}  // namespace

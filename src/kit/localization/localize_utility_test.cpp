/*
 * Exercises the lookup forms of the utility on a UI canvas: callbacks, awaitables, label writers
 * and the cache of live references. The tables are written to a temporary folder, and frames are
 * stepped by hand to tell a lookup that must wait for its table from one that is answered inside
 * the call. Order matters within a test, because the first lookup loads the table that the later
 * ones rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/localization/localize_utility.h"
#include "platform/assets/file_asset_store.h"
#include "platform/localization/localization_store.h"
#include "platform/localization/localized_string.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"

namespace Game {
namespace {

using platform::FormatArgument;

// The test's own tables in a temporary data folder, over a UI canvas for the labels.
class LocalizeUtilityFormsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the tables are written, and only then is the
        // folder made the data root, so no lookup can find it half filled.
        UiFixture::SetUp();
        Write("Localization/en/RetentionUILocalize.json",
              R"({"text_survival_day": "Survive {0} days", "hello": "Hello", "gold": "{score.gold} gold"})");
        Write("Localization/en/General.json", R"({"ok": "OK", "two": "{0} of {1}"})");
        platform::FileAssetStore::Main().SetRoot(folder_.Path());
    }
    void Write(const std::string& relative, const std::string& text) {
        // Parent folders are created first because opening an ofstream does not make them.
        std::filesystem::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative, std::ios::binary) << text;
    }
    // Gives a label that already shows a text, so a test can tell an untouched label from a
    // written one.
    platform::Text* Label(const std::string& text) {
        auto* label = Node("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 50})
                          ->AddComponent<platform::Text>();
        label->SetText(text);
        return label;
    }
    // Googletest builds a new fixture object for each test, so each one starts with a folder of
    // its own.
    platform::testing::TempFolder folder_;
};

TEST_F(LocalizeUtilityFormsTest, CallbacksComeInsideTheCallWhenLoadedElseOnceAFrameLater) {
    std::vector<std::string> got;
    LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::RETENTION_UI, "hello",
                                            [&](const std::string& t) { got.push_back(t); });
    EXPECT_TRUE(got.empty());  // the table loads in the next frame
    Step(3);
    ASSERT_EQ(got, (std::vector<std::string>{"Hello"}));

    // Loaded now: inside the call, with arguments too.
    LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::RETENTION_UI, "hello",
                                            [&](const std::string& t) { got.push_back(t); });
    LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "text_survival_day",
                                       [&](const std::string& t) { got.push_back(t); }, {5});
    // Checked before another frame runs, which proves that both callbacks came inside their calls.
    EXPECT_EQ(got, (std::vector<std::string>{"Hello", "Hello", "Survive 5 days"}));
    // More frames would bring out a callback that fires a second time; the count has to stay at
    // three.
    Step(2);
    EXPECT_EQ(got.size(), 3u);

    // A null callback, loaded or not, does nothing.
    LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::RETENTION_UI, "hello", nullptr);
    // Takes the form with arguments, whose completion must also cope with a null callback.
    LocalizeUtility::GetLocalizeString("General", "ok", nullptr, {1});
    Step(2);

    const FormatArgument five[] = {5};
    EXPECT_EQ(LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "text_survival_day", five),
              "Survive 5 days");
    // A missing entry is the store's marker.
    EXPECT_EQ(LocalizeUtility::GetLocalizeString("General", "nope"), "[Err] Missing `General#nope`");
}

TEST_F(LocalizeUtilityFormsTest, AwaitablesAndLabels) {
    platform::CancellationTokenSource source;
    auto* label = Label("before");
    auto set = LocalizeUtility::SetLocalizeTextAsync(*label, "General", "ok", source.Token());
    EXPECT_FALSE(set.IsCompleted());
    // No frame has run since the lookup began, so the cancel arrives while the table is still
    // outstanding.
    source.Cancel();
    Step(3);
    ASSERT_TRUE(set.IsCanceled());
    // Nothing awaits this task, so its cancellation is marked as seen by hand.
    set.MarkObserved();
    EXPECT_EQ(label->text(), "before");

    // The token is a default one that nobody cancels. The earlier cancel ended only that task's
    // wait: the table was loaded during the steps above, so this lookup completes at once.
    auto text = LocalizeUtility::GetLocalizeStringAsync("General", "two", {}, {1, 2});
    ASSERT_TRUE(text.IsCompletedSuccessfully());  // loaded by now
    EXPECT_EQ(text.Result(), "1 of 2");
    // Arguments with markup must arrive in the label character for character, neither escaped nor
    // stripped.
    auto withArgs = LocalizeUtility::SetLocalizeTextAsync(*label, "General", "two", {}, {"<b>a</b>", "b"});
    ASSERT_TRUE(withArgs.IsCompletedSuccessfully());
    EXPECT_EQ(label->text(), "<b>a</b> of b");
    LocalizeUtility::SetLocalizeText(*label, "General", "ok");
    EXPECT_EQ(label->text(), "OK");
    // A bad format ends the awaitable with the error and the label keeps its text.
    auto bad = LocalizeUtility::SetLocalizeTextAsync(*label, "General", "two", {}, {1});
    // "{0} of {1}" lacks its second argument. The table is loaded, so the format fails while
    // starting, and the error comes back in the task instead of being thrown at the call. This
    // form does not try the plain format.
    ASSERT_TRUE(bad.IsFaulted());
    bad.MarkObserved();
    EXPECT_EQ(label->text(), "OK");
}

TEST_F(LocalizeUtilityFormsTest, CachedReferencesAndVariables) {
    // With an unregistered key both getters answer with the notice, and the formatting one does
    // not try to format it.
    EXPECT_EQ(LocalizeUtility::GetCacheLocalizeString("abc"), "abc doest exist");
    EXPECT_EQ(LocalizeUtility::GetFormatedCacheLocalizeString("abc", {}), "abc doest exist");

    auto gold = std::make_shared<platform::LocalizedString>(LocalizeUtility::RETENTION_UI, "gold");
    auto hello = std::make_shared<platform::LocalizedString>(LocalizeUtility::RETENTION_UI, "hello");
    // Set before the reference is registered, so that the first delivery already finds a value for
    // {score.gold}.
    LocalizeUtility::UpdateLocalizeValue(3, "score", "gold");
    // The cache lives as long as the process and has no way to remove a key, so this one must not
    // be used by another test in the same program.
    const std::string key = "cache.gold";
    LocalizeUtility::RegisteringCacheRef(key, gold);
    LocalizeUtility::RegisteringCacheRef(key, hello);             // logged, the first is kept
    EXPECT_EQ(LocalizeUtility::GetCacheLocalizeString(key), "");  // not delivered yet
    Step(3);
    // "3 gold" also shows that the refused second registration did not replace the reference: that
    // one would have delivered "Hello".
    EXPECT_EQ(LocalizeUtility::GetCacheLocalizeString(key), "3 gold");
    LocalizeUtility::UpdateLocalizeValue(12, "score", "gold");
    // No frame is stepped after the change: the new value reaches the cache inside
    // UpdateLocalizeValue.
    EXPECT_EQ(LocalizeUtility::GetCacheLocalizeString(key), "12 gold");
    // The same variable turns from a number into a string, and the cached text follows, again
    // without a frame.
    LocalizeUtility::UpdateLocalizeValue(std::string("many"), "score", "gold");
    EXPECT_EQ(LocalizeUtility::GetCacheLocalizeString(key), "many gold");
}

}  // namespace
}  // namespace Game

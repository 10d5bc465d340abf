/*
 * Drives the static ResourceLoader, directly and in places through ResourcesProvider, over
 * registered test assets. The tests compare the loader's count per key, the platform's count for
 * the address and the number of times an asset was really built. A registered asset loads while
 * frames run, so a test starts its requests, steps the frame loop and then reads the tasks. The
 * loader, the disposer, the frame loop and the build counts are global, so state would leak from
 * test to test without the fixture's resets.
 */
#include "kit/resources/resource_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singletons/static_disposer.h"
#include "kit/resources/resources_provider.h"
#include "kit/resources/testing/test_assets.h"
#include "platform/assets/assets.h"
#include "platform/frame_loop.h"

namespace Quendar::ResourceManagement {
namespace {

using KitTesting::OtherAsset;
using KitTesting::TestAsset;

class ResourceLoaderTest : public ::testing::Test {
protected:
    // TearDown repeats the first three resets in reverse order, so the loader is reset before the
    // disposer and the frame loop.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Core::StaticDisposer::ResetForTesting();
        ResourceLoader::ResetForTesting();
        KitTesting::ResetBuildCounts();
    }
    void TearDown() override {
        ResourceLoader::ResetForTesting();
        Core::StaticDisposer::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60.0); }
    // The platform's own count, to set against ReferenceCountOf: after two preloads of one key the
    // loader says 2 while this stays at 1.
    static int32_t Held(const std::string& address) {
        return platform::Assets::Main().ReferenceCount(address);
    }
    // Turns a result into comparable text. A result without a message reads "<ok>", so a mismatch
    // prints something readable instead of an empty optional.
    template <class R>
    static std::string MessageOf(const R& result) {
        return result.Message.value_or("<ok>");
    }
};

// 61 keys with at most 30 builds in a frame give 30, 30 and a remainder of 1.
TEST_F(ResourceLoaderTest, SixtyOneLocationsLoadInBatchesOf30_30And1) {
    for (int i = 0; i < 61; ++i) KitTesting::AddTestAsset("many_" + std::to_string(i), "many");
    auto preload = ResourcesProvider::AllocLabel<TestAsset>("many");
    std::vector<int> perFrame;
    // Six frames are the upper limit, so a preload that never completes fails the assertion below
    // instead of hanging the test.
    for (int frame = 0; frame < 6 && !preload.IsCompleted(); ++frame) {
        // Zeroed before the frame runs, so the counter holds the builds of that frame alone.
        KitTesting::BuildsThisFrame() = 0;
        Frame();
        // Frames that build nothing are left out: the test fixes the sizes and order of the
        // batches, not the frame in which the first one starts.
        if (KitTesting::BuildsThisFrame() > 0) perFrame.push_back(KitTesting::BuildsThisFrame());
    }
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    EXPECT_FALSE(preload.Result().IsErr());
    EXPECT_EQ(perFrame, (std::vector<int>{30, 30, 1}));
    EXPECT_EQ(ResourceLoader::KeysOfLabel("many").size(), 61u);
    // The addresses run from many_0 to many_60, so this is the last of the 61 registered.
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("many_60"), 1);

    // An empty label succeeds without loading and keeps its location lookup.
    auto empty = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("nothing");
    Frame();
    ASSERT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_FALSE(empty.Result().IsErr());
    EXPECT_TRUE(ResourceLoader::HasLocations("nothing"));
    // The location lookup and the label's list of loaded keys are separate records; with no key
    // loaded there is no list.
    EXPECT_FALSE(ResourceLoader::HasLabel("nothing"));
}

TEST_F(ResourceLoaderTest, RequestsInOneFrameShareOneLoad) {
    KitTesting::AddTestAsset("solo", "one");
    // Two preloads: one load, both requests counted.
    auto first = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("one");
    // Made before any frame runs, so the first load is still pending and this request joins it.
    auto second = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("one");
    Frame(3);
    ASSERT_TRUE(first.IsCompletedSuccessfully() && second.IsCompletedSuccessfully());
    EXPECT_EQ(KitTesting::BuildCounts()["solo"], 1);
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("solo"), 2);
    EXPECT_EQ(Held("solo"), 1);  // one handle, whatever the count

    // Two look-ups of a new key: the one that started the load counts, the one that waited does not.
    KitTesting::AddTestAsset("pair");
    // "pair" was registered without a label. The label passed here is what files it under "one",
    // after "solo", as the key list below shows.
    auto a = ResourcesProvider::GetResourceAsync<TestAsset>("one", "pair");
    auto b = ResourcesProvider::GetResourceAsync<TestAsset>("one", "pair");
    Frame();
    ASSERT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully());
    EXPECT_EQ(a.Result().Value, b.Result().Value);
    // Two requests but a count of 1, unlike the two preloads above, which left "solo" at 2.
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("pair"), 1);
    EXPECT_EQ(KitTesting::BuildCounts()["pair"], 1);
    EXPECT_EQ(ResourceLoader::KeysOfLabel("one"), (std::vector<std::string>{"solo", "pair"}));

    // In the collection now: synchronously, and again without a count.
    EXPECT_EQ(ResourcesProvider::GetResource<TestAsset>("any", "pair").Value, a.Result().Value);
    auto c = ResourceLoader::GetAssetByKeyAsync<TestAsset>("one", "pair");
    // No frame has run since the request: a key already loaded completes its task at once.
    EXPECT_TRUE(c.IsCompletedSuccessfully());
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("pair"), 1);
}

TEST_F(ResourceLoaderTest, FailedLoadsAnswerTheirTextsAndCountNothing) {
    // The last argument makes the load of this asset fail.
    KitTesting::AddTestAsset("broken", {}, true);
    // The synchronous look-up starts no load: the build count of 2 at the retry comes from the two
    // asynchronous requests alone.
    EXPECT_EQ(MessageOf(ResourceLoader::GetAssetByKey<TestAsset>("l", "broken")), "Asset not found");

    auto broken = ResourceLoader::GetAssetByKeyAsync<TestAsset>("l", "broken");
    Frame();
    // A failed load does not fault the task. It completes successfully and carries the failure in
    // its result's message.
    ASSERT_TRUE(broken.IsCompletedSuccessfully());
    EXPECT_EQ(MessageOf(broken.Result()), "Not found key broken");
    EXPECT_FALSE(ResourceLoader::HasOperation("broken"));  // released at once
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("broken"), 0);
    // A key is filed under its label when it has loaded, so a label whose one request failed does
    // not exist.
    EXPECT_FALSE(ResourceLoader::HasLabel("l"));
    auto retry = ResourceLoader::GetAssetByKeyAsync<TestAsset>("l", "broken");
    Frame();
    EXPECT_EQ(KitTesting::BuildCounts()["broken"], 2);  // the next request loads anew

    // An address the catalogue lacks: the loader's invalid-key failure, whose handle stays.
    auto unknown = ResourceLoader::GetAssetByKeyAsync<TestAsset>("l", "no_such_key");
    // No frame is needed here, as the request fails before any asset is built.
    ASSERT_TRUE(unknown.IsCompletedSuccessfully());
    EXPECT_EQ(MessageOf(unknown.Result()), "Not found key no_such_key");
    EXPECT_TRUE(ResourceLoader::HasOperation("no_such_key"));
    auto again = ResourceLoader::GetAssetByKeyAsync<TestAsset>("l", "no_such_key");
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    // With the first handle still held, the second request gets a different text, so callers can't
    // match one fixed message for a missing key.
    EXPECT_EQ(MessageOf(again.Result()), "Asset not found: no_such_key");
}

// The preload's result says nothing about single keys. A caller that needs to know looks at the
// counts or at KeysOfLabel, where "bad" is absent.
TEST_F(ResourceLoaderTest, APreloadSucceedsWhateverItsKeysDo) {
    KitTesting::AddTestAsset("good", "mixed");
    KitTesting::AddTestAsset("bad", "mixed", true);
    // Two preloads in one frame: the second joins each load; the failed one is released once.
    auto first = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("mixed");
    auto second = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("mixed");
    Frame(3);
    ASSERT_TRUE(first.IsCompletedSuccessfully() && second.IsCompletedSuccessfully());
    EXPECT_FALSE(first.Result().IsErr() || second.Result().IsErr());
    EXPECT_EQ(KitTesting::BuildCounts()["bad"], 1);
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("bad"), 0);
    EXPECT_FALSE(ResourceLoader::HasOperation("bad"));
    // Each preload counts a key that loaded, even when it only joined the load, so "good" needs
    // two releases.
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("good"), 2);
    EXPECT_EQ(ResourceLoader::KeysOfLabel("mixed"), std::vector<std::string>{"good"});
}

TEST_F(ResourceLoaderTest, AnotherTypeForALoadedKeyIsTheInvalidCastFailure) {
    KitTesting::AddTestAsset("typed", "t");
    auto preload = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("t");
    Frame(2);
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    // The key is held as a TestAsset, so asking for it as another type fails without running a
    // frame.
    auto other = ResourceLoader::GetAssetByKeyAsync<OtherAsset>("t", "typed");
    // A wrong type faults the task, whereas a missing or broken asset comes back as a message in a
    // completed one.
    ASSERT_TRUE(other.IsFaulted());
    try {
        other.Result();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::InvalidCast);
    }
    // Still the preload's single count: the failed cast added none.
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("typed"), 1);
}

// The count of each key goes 2, 1, 0 over the two releases, and the handles are dropped at 0.
TEST_F(ResourceLoaderTest, ALabelPreloadedTwiceNeedsTwoReleases) {
    KitTesting::AddTestAsset("x1", "twice");
    KitTesting::AddTestAsset("x2", "twice");
    // Each preload finishes before the next begins, so the second finds its keys already loaded
    // and still adds a count to each.
    for (int i = 0; i < 2; ++i) {
        auto preload = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("twice");
        Frame(2);
        ASSERT_TRUE(preload.IsCompletedSuccessfully());
    }
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("x1"), 2);
    EXPECT_FALSE(ResourceLoader::ReleaseAssetByLabel<TestAsset>("twice").IsErr());
    // At a count of 1 nothing is unloaded and the label keeps both keys.
    EXPECT_EQ(ResourceLoader::KeysOfLabel("twice").size(), 2u);
    EXPECT_EQ(Held("x1"), 1);
    EXPECT_TRUE(ResourceLoader::GetAssetByKey<TestAsset>("twice", "x1").Message == std::nullopt);
    EXPECT_FALSE(ResourceLoader::ReleaseAssetByLabel<TestAsset>("twice").IsErr());
    EXPECT_FALSE(ResourceLoader::HasLabel("twice"));
    // The last release also drops the location lookup, not just the keys and their handles.
    EXPECT_FALSE(ResourceLoader::HasLocations("twice"));
    EXPECT_EQ(Held("x1"), 0);
    EXPECT_EQ(Held("x2"), 0);
    EXPECT_EQ(MessageOf(ResourceLoader::GetAssetByKey<TestAsset>("twice", "x1")), "Asset not found");

    EXPECT_EQ(MessageOf(ResourceLoader::ReleaseAssetByLabel<TestAsset>("twice")), "Label not found");
    ResourcesProvider::DeAlloc<TestAsset>("twice");  // dropped quietly
}

// The count belongs to the key and doesn't record which label it came from. Two preloads make 2,
// and releasing A twice brings it to 0 although one count came from B.
TEST_F(ResourceLoaderTest, AKeySharedByTwoLabelsLivesUntilItsLastCount) {
    KitTesting::AddTestAsset("shared", "A");
    // Adds a second label to the same address, so both preloads reach one asset.
    platform::AssetCatalogue::Main().AddLabel("B", "shared");
    for (const char* label : {"A", "B"}) {
        auto preload = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>(label);
        Frame(2);
        ASSERT_TRUE(preload.IsCompletedSuccessfully());
    }
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("shared"), 2);
    EXPECT_FALSE(ResourceLoader::ReleaseAssetByLabel<TestAsset>("A").IsErr());
    EXPECT_EQ(Held("shared"), 1);
    // A has given back its own count, but it keeps the key in its list until that key's count
    // reaches 0.
    EXPECT_EQ(ResourceLoader::KeysOfLabel("A"), std::vector<std::string>{"shared"});
    EXPECT_FALSE(ResourceLoader::ReleaseAssetByLabel<TestAsset>("A").IsErr());
    EXPECT_EQ(Held("shared"), 0);
    EXPECT_FALSE(ResourceLoader::HasLabel("A"));
    // B's count went with A's second release: "Key not found" inside, success outside, B stays.
    EXPECT_FALSE(ResourceLoader::ReleaseAssetByLabel<TestAsset>("B").IsErr());
    EXPECT_EQ(ResourceLoader::KeysOfLabel("B"), std::vector<std::string>{"shared"});
}

TEST_F(ResourceLoaderTest, TheQuitReleasesEveryHandleAndEmptiesTheTables) {
    KitTesting::AddTestAsset("kept", "q");
    auto preload = ResourceLoader::PreloadAssetByLabelAsync<TestAsset>("q");
    Frame(2);
    ASSERT_TRUE(preload.IsCompletedSuccessfully());
    EXPECT_EQ(Held("kept"), 1);
    // No loader method is called here: disposing the static disposer is enough to make the loader
    // let go of its handles.
    Core::StaticDisposer::Dispose();
    EXPECT_EQ(Held("kept"), 0);
    EXPECT_FALSE(ResourceLoader::HasLabel("q"));
    EXPECT_FALSE(ResourceLoader::HasLocations("q"));
    EXPECT_EQ(ResourceLoader::ReferenceCountOf("kept"), 0);
    // After the disposal the loader still answers, with the same text as for a key never loaded.
    EXPECT_EQ(MessageOf(ResourceLoader::GetAssetByKey<TestAsset>("q", "kept")), "Asset not found");
}

}  // namespace
}  // namespace Quendar::ResourceManagement

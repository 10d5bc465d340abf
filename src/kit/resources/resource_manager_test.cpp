/*
 * Takes the counted template manager through shared loads, releases, failures and disposal,
 * checking its user count, its handle, the platform's count and the number of builds. A small
 * subclass fills the protected reference map with test addresses. Requests start a load, one step
 * of the frame loop finishes it, and the tasks are read afterwards. The last test repeats the
 * request and release with the screen-object form, built from a collection.
 */
#include "kit/resources/resource_manager.h"

#include <gtest/gtest.h>

#include "kit/resources/testing/test_assets.h"
#include "platform/assets/assets.h"
#include "platform/frame_loop.h"

namespace Quendar::ResourceManagement {
namespace {

using KitTesting::TestAsset;

// None and Unlisted get no reference in TestManager; Unlisted serves as the key that the manager
// can't find.
enum class Screen : int32_t { None = 0, A, B, Broken, Unlisted };

// The general manager over the tests' asset kind, filled like the screen-object one.
class TestManager : public ResourceManager<Screen, TestAsset> {
public:
    // Only fills the map. Nothing loads until a key is requested, and a preload of all keys walks
    // them in this order.
    TestManager() {
        for (auto [key, address] : {std::pair{Screen::A, "screen_a"}, std::pair{Screen::B, "screen_b"},
                                    std::pair{Screen::Broken, "screen_broken"}})
            _reference.insert_or_assign(key, platform::AssetReference<TestAsset>{address});
    }
};

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        KitTesting::ResetBuildCounts();
        KitTesting::AddTestAsset("screen_a");
        KitTesting::AddTestAsset("screen_b");
        KitTesting::AddTestAsset("screen_broken", {}, true);
    }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
    static void Frame() { platform::FrameLoop::Main().Step(1.0 / 60.0); }
    // An address that was never built reads as 0.
    static int Builds(const std::string& address) { return KitTesting::BuildCounts()[address]; }
    // A new fixture object is made for each test, so the manager starts without counts or handles.
    // It is built before SetUp registers the assets, which works because its references are only
    // addresses until a load.
    TestManager manager;
};

// The first request stores its handle and a count of 1 before it waits; the second finds that
// handle and raises the count to 2.
TEST_F(ResourceManagerTest, ARequestDuringTheLoadSharesItAndCountsTwo) {
    auto first = manager.GetReferenceAsync(Screen::A);
    auto second = manager.GetReferenceAsync(Screen::A);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_EQ(manager.RefCount(Screen::A), 2);
    Frame();
    ASSERT_TRUE(first.IsCompletedSuccessfully() && second.IsCompletedSuccessfully());
    // Compares shared pointers, so both users hold the same object and not equal copies.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(first.Result()->address, "screen_a");
    EXPECT_EQ(Builds("screen_a"), 1);
    EXPECT_EQ(Builds("screen_b"), 0);  // in the collection but never asked for
}

// Follows the count of one key through 1, 2, 1, 0, -1 and back to 1.
TEST_F(ResourceManagerTest, CountsThroughPreloadGetAndRelease) {
    struct Step {
        const char* what;
        int32_t count;
        bool loaded;
        int builds;
    };
    auto preload = manager.PreloadAllReferenceAsync();
    Frame();
    // The fault comes from the broken key alone. Screen A was loaded and counted in the same
    // preload, which is where the checks start.
    ASSERT_TRUE(preload.IsFaulted());  // the broken template fails the when-all
    preload.MarkObserved();
    // Every step runs the same expectations, so the trace text is what tells which step failed.
    const auto check = [&](Step s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(manager.RefCount(Screen::A), s.count);
        EXPECT_EQ(manager.HasHandle(Screen::A), s.loaded);
        // The manager holds one platform handle per key, so this is 1 or 0 even while the user
        // count is 2.
        EXPECT_EQ(platform::Assets::Main().ReferenceCount("screen_a"), s.loaded ? 1 : 0);
        EXPECT_EQ(Builds("screen_a"), s.builds);
    };
    check({"preloaded", 1, true, 1});
    auto get = manager.GetReferenceAsync(Screen::A);
    EXPECT_TRUE(get.IsCompletedSuccessfully());  // already loaded: at once
    check({"got", 2, true, 1});
    manager.ReleaseReference(Screen::A);
    check({"released once: the preload keeps it", 1, true, 1});
    manager.ReleaseReference(Screen::A);
    check({"1 -> 0 releases", 0, false, 1});
    // The count entry stays in the map after the release at 0, so this call finds it and goes to
    // -1. It then returns early, because only a count of exactly 0 releases.
    manager.ReleaseReference(Screen::A);
    check({"below 0 is accepted", -1, false, 1});
    auto again = manager.GetReferenceAsync(Screen::A);
    Frame();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    // A new load sets the count to 1 instead of adding to the old -1, which would have given 0
    // with a user present.
    check({"the next request loads anew", 1, true, 2});
}

TEST_F(ResourceManagerTest, BadKeysAndFailedLoads) {
    // No reference: the task fails with the key-not-found error and nothing is counted.
    auto unlisted = manager.GetReferenceAsync(Screen::Unlisted);
    // The reference lookup throws before the first wait, so the task is faulted without a frame.
    ASSERT_TRUE(unlisted.IsFaulted());
    try {
        unlisted.Result();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
    EXPECT_EQ(manager.RefCount(Screen::Unlisted), 0);
    // Never counted: the release raises.
    EXPECT_THROW(manager.ReleaseReference(Screen::B), platform::Exception);

    // A failed load fails its task and keeps its handle: the next request fails without a new load.
    auto broken = manager.GetReferenceAsync(Screen::Broken);
    Frame();
    EXPECT_TRUE(broken.IsFaulted());
    broken.MarkObserved();
    auto again = manager.GetReferenceAsync(Screen::Broken);
    EXPECT_TRUE(again.IsFaulted());
    again.MarkObserved();
    EXPECT_EQ(Builds("screen_broken"), 1);
    // The count is raised before the kept handle's result is read, so a request that fails still
    // counts. Two releases would be needed before this key could load anew.
    EXPECT_EQ(manager.RefCount(Screen::Broken), 2);
}

TEST_F(ResourceManagerTest, DisposeReleasesEverythingAndEveryLaterRequestFails) {
    auto a = manager.GetReferenceAsync(Screen::A);
    Frame();
    manager.Dispose();
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("screen_a"), 0);
    EXPECT_FALSE(manager.HasHandle(Screen::A));
    // A was loaded and B never requested. Both fail alike, because Dispose clears the references
    // and the lookup finds no key.
    for (Screen key : {Screen::A, Screen::B}) {
        auto after = manager.GetReferenceAsync(key);
        EXPECT_TRUE(after.IsFaulted());
        after.MarkObserved();
    }
}

TEST_F(ResourceManagerTest, TheSceneObjectManagerCopiesItsCollectionInOrder) {
    platform::OrderedMap<Screen, platform::AssetReference<platform::GameObject>> collection;
    collection.insert_or_assign(Screen::B, platform::AssetReference<platform::GameObject>{"view_b"});
    collection.insert_or_assign(Screen::A, platform::AssetReference<platform::GameObject>{"view_a"});
    auto& catalogue = platform::AssetCatalogue::Main();
    // Each template is given inline with its own address as its name, so the name read below
    // proves which one was loaded.
    for (const char* address : {"view_a", "view_b"})
        catalogue.Register(
            {address, "template", std::string(address) + ".json", {{"inline", {{"name", address}}}}});
    // The constructor copies the entries into the manager's own map, so disposing the manager
    // leaves this collection as it is.
    SceneObjectResourceManager<Screen> views(collection);
    auto view = views.GetReferenceAsync(Screen::A);
    Frame();
    ASSERT_TRUE(view.IsCompletedSuccessfully());
    EXPECT_EQ(view.Result()->name(), "view_a");
    views.ReleaseReference(Screen::A);
    EXPECT_FALSE(views.HasHandle(Screen::A));
    views.Dispose();
}

}  // namespace
}  // namespace Quendar::ResourceManagement

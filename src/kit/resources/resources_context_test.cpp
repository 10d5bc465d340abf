/*
 * Exercises the allocator stack and the sprite requests, using catalogued pictures for loads by
 * address and a fake allocator for loads by label. The fixture resets the shared frame loop and
 * stack around each test, because both outlive a single test, and provides an image on its own
 * node. Most tests start a request, run frames until its task completes, then look at the sprite,
 * the logged errors or the reference counts.
 */
#include "kit/resources/resources_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/static_disposer.h"
#include "kit/resources/resources_provider.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Quendar::ResourceManagement {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;

// An allocator of a key that serves one sprite under any label and key.
class FixedAllocator final : public IResourceAllocator {
public:
    FixedAllocator(std::string key, platform::SpritePtr sprite)
        : key_(std::move(key)), sprite_(std::move(sprite)) {}
    const std::string& Key() const override { return key_; }
    platform::Task<bool> Alloc() override { co_return true; }
    // The type argument is ignored and the sprite is handed on as const void, so ask this
    // allocator for nothing but a Sprite. Declaring this overload hides the base's template form,
    // which the using line below brings back.
    platform::Task<Core::Result<std::shared_ptr<const void>>> GetAsync(std::string, std::string,
                                                                       std::type_index) override {
        // Suspends for a frame, so callers really go through their wait and the check of the
        // target after it.
        co_await platform::NextFrame();
        // Without a sprite the allocator answers with an error, not with a successful null.
        if (!sprite_) co_return Core::Result<std::shared_ptr<const void>>::Err(std::string("none"));
        co_return Core::Result<std::shared_ptr<const void>>::Ok(std::shared_ptr<const void>(sprite_));
    }
    using IResourceAllocator::GetAsync;
    void Disable() override {}
    void Release() override {}

private:
    std::string key_;
    platform::SpritePtr sprite_;
};

// The sprite can be left out where a test cares only about keys and their place in the stack.
std::shared_ptr<FixedAllocator> Allocator(std::string key, platform::SpritePtr sprite = nullptr) {
    return std::make_shared<FixedAllocator>(std::move(key), std::move(sprite));
}

class ResourcesContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        ResourcesContext::ResetForTesting();
        auto& catalogue = platform::AssetCatalogue::Main();
        catalogue.Register(
            {"test/a", "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});
        // Same picture as "test/a", but cut to a region 8 wide and 4 high, so the width tells
        // which of the two an image ended up with.
        catalogue.Register(
            {"test/b", "sprite", "sprites/icon_item_placeholder.png", {{"region", {0, 0, 8, 4}}}});
        // Has a catalogue entry but a picture that cannot be loaded, so it fails at a later point
        // than an address with no entry.
        catalogue.Register(
            {"test/broken", "sprite", "sprites/no_such_picture.png", nlohmann::json::object()});
        node_ = platform::CreateUiObject("image");
        image_ = node_->AddComponent<platform::Image>();
    }
    void TearDown() override {
        ResourcesContext::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    static void Frame(int n = 1) { platform::FrameLoop::Main().RunFrames(n, 1.0 / 60.0); }
    template <class T>
    static void Finish(T& task) {
        // Gives up after ten frames, so a task that never completes fails the test instead of
        // hanging it.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Frame();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(task.IsCompleted());
    }

    // Plain pointers that own nothing: once a test destroys the node, neither may be used again.
    platform::GameObject* node_ = nullptr;
    platform::Image* image_ = nullptr;
};

TEST_F(ResourcesContextTest, SetSpriteLoadsByAddressAndLogsWhatItCannotSet) {
    ConsoleCapture capture;
    auto loaded = ResourcesContext::SetSpriteAsync(image_, "test/a");
    Finish(loaded);
    ASSERT_TRUE(image_->sprite());
    // Kept to show that each failing load below leaves the image as it was.
    const auto first = image_->sprite();
    EXPECT_EQ(capture.Count(ConsoleLevel::Error), 0u);

    struct Case {
        std::string key, message;
    };
    // Three ways to fail: an empty key, stopped before the loader is asked, an address without an
    // entry, and an entry whose picture does not load.
    for (const auto& c : std::vector<Case>{
             {"", "Load failed, key is null or empty."},
             {"test/unknown", "Load failed, key is invalid: test/unknown"},
             {"test/broken", "Load failed, key is invalid: test/broken"},
         }) {
        // Drops the errors of the previous case, so the exact comparison below sees only this one.
        capture.Clear();
        auto task = ResourcesContext::SetSpriteAsync(image_, c.key);
        Finish(task);
        // The failure is swallowed inside the coroutine, so the log is the only trace of it.
        EXPECT_FALSE(task.IsFaulted()) << c.key;
        EXPECT_EQ(capture.Texts(ConsoleLevel::Error), std::vector<std::string>{c.message}) << c.key;
        EXPECT_EQ(image_->sprite(), first) << c.key;
    }
}

TEST_F(ResourcesContextTest, ACancelledTokenStillSetsAndTheLastLoadToFinishWins) {
    platform::CancellationTokenSource source;
    // "test/a" is loaded first and finishes at once on the second request; "test/b" a frame later.
    auto warm = ResourcesContext::SetSpriteAsync(image_, "test/a");
    Finish(warm);
    auto slow = ResourcesContext::SetSpriteAsync(image_, "test/b", source.Token());
    auto fast = ResourcesContext::SetSpriteAsync(image_, "test/a");
    // Cancelled while the slow load is still under way; its sprite is set all the same.
    source.Cancel();
    Finish(slow);
    Finish(fast);
    ASSERT_TRUE(image_->sprite());
    // A width of 8 is the region of "test/b": the request made first finished last and replaced
    // the other sprite.
    EXPECT_EQ(image_->sprite()->region.width, 8);
    // The sprites set by address are never released.
    EXPECT_EQ(platform::Assets::Main().ReferenceCount("test/a"), 2);
}

TEST_F(ResourcesContextTest, AnImageDestroyedDuringTheLoadIsLoggedNotTouched) {
    ConsoleCapture capture;
    auto task = ResourcesContext::SetSpriteAsync(image_, "test/a");
    // The node goes before any frame has run, so the load resumes with a dead target. Alive then
    // throws, and the catch logs the usual message although the address itself is fine.
    platform::GameObject::Destroy(node_);
    Finish(task);
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Error, "Load failed, key is invalid: test/a"));
}

TEST_F(ResourcesContextTest, TheAllocatorStack) {
    // Turns the exception of a call into its kind. A call that throws nothing yields General,
    // which matches none of the expectations below.
    auto kind = [](auto&& call) {
        try {
            call();
        } catch (const platform::Exception& e) {
            return e.Kind();
        }
        return platform::ExceptionKind::General;
    };
    using K = platform::ExceptionKind;
    // Before Initialize the stack is empty.
    EXPECT_EQ(kind([] { (void)ResourcesContext::CurrentAllocator(); }), K::IndexOutOfRange);
    // Assign cannot put the first allocator on the stack, since it has to compare with a top.
    EXPECT_EQ(kind([] { ResourcesContext::Assign(Allocator("A")); }), K::IndexOutOfRange);
    // The call itself does not throw: the index error is stored in the task, which has already
    // failed without a frame being run.
    auto early = ResourcesContext::GetSpriteAsync("label", "key");
    EXPECT_TRUE(early.IsFaulted());
    early.MarkObserved();

    auto init = ResourcesProvider::Initialize();
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    ASSERT_EQ(ResourcesContext::Count(), 1u);
    EXPECT_EQ(ResourcesContext::CurrentAllocator().Key(), "Default");

    auto a = Allocator("A"), b = Allocator("B");
    ResourcesContext::Assign(a);
    ResourcesContext::Assign(Allocator("A"));  // the top has the key: nothing
    EXPECT_EQ(ResourcesContext::Count(), 2u);
    ResourcesContext::Assign(b);
    ResourcesContext::Assign(Allocator("A"));  // not on top: a second entry
    EXPECT_EQ(ResourcesContext::Count(), 4u);

    // The lowest match goes; the top stays.
    ResourcesContext::RemoveAllocator(*Allocator("A"));
    // Default, A, B, A has become Default, B, A.
    EXPECT_EQ(ResourcesContext::Count(), 3u);
    EXPECT_EQ(ResourcesContext::CurrentAllocator().Key(), "A");
    // A key that is not on the stack changes nothing.
    ResourcesContext::RemoveAllocator(*Allocator("Z"));
    EXPECT_EQ(ResourcesContext::Count(), 3u);
    ResourcesContext::RemoveAllocator(*Allocator("A"));
    ResourcesContext::RemoveAllocator(*Allocator("B"));
    EXPECT_EQ(ResourcesContext::CurrentAllocator().Key(), "Default");
    // The last one is never removed.
    ResourcesContext::RemoveAllocator(DefaultAllocator());
    // The argument has the same key as the only entry, yet it stays: the size is checked before
    // any key is compared.
    EXPECT_EQ(ResourcesContext::Count(), 1u);

    // The default holds nothing.
    DefaultAllocator fallback;
    EXPECT_EQ(*fallback.Get<platform::Sprite>("l", "k").Message, "Reload asset");
    auto none = fallback.GetAsync<platform::Sprite>("l", "k");
    // Completed without a frame, since the default allocator has nothing to wait for.
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_EQ(*none.Result().Message, "Reload asset");

    // The quit-time dispose empties the stack.
    Core::StaticDisposer::Dispose();
    EXPECT_EQ(ResourcesContext::Count(), 0u);
    EXPECT_EQ(kind([] { (void)ResourcesContext::CurrentAllocator(); }), K::IndexOutOfRange);
}

TEST_F(ResourcesContextTest, LabelRequestsGoToTheTopAllocator) {
    ResourcesContext::Initialize();
    // Loaded by address, which bypasses the stack, just to get a real sprite for the fake
    // allocator to serve.
    auto loaded = ResourcesContext::SetSpriteAsync(image_, "test/b");
    Finish(loaded);
    const auto sprite = image_->sprite();
    ASSERT_TRUE(sprite);

    // The default's error is a null sprite, set on the image; the native-size form then keeps the size.
    auto& rect = *platform::AsRect(node_);
    // A marker size: if it survives, the native-size step was skipped; if it changes, the step
    // ran.
    rect.SetSizeDelta({33, 44});
    auto nothing = ResourcesContext::GetSpriteAsyncNativeSize(image_, "l", "k");
    Finish(nothing);
    EXPECT_FALSE(image_->sprite());
    EXPECT_EQ(rect.sizeDelta(), platform::Vector2(33, 44));

    // Pushed above the default, so the requests from here on are answered with the real sprite.
    ResourcesContext::Assign(Allocator("screen", sprite));
    auto sized = ResourcesContext::GetSpriteAsyncNativeSize(image_, "l", "k");
    Finish(sized);
    EXPECT_EQ(image_->sprite(), sprite);
    // Only the change is checked, not the exact native size.
    EXPECT_NE(rect.sizeDelta(), platform::Vector2(33, 44));

    auto* world = platform::GameObject::Create("world")->AddComponent<platform::SpriteRenderer>();
    auto onWorld = ResourcesContext::GetSpriteAsync(world, "l", "k");
    Finish(onWorld);
    EXPECT_EQ(world->sprite(), sprite);
}

}  // namespace
}  // namespace Quendar::ResourceManagement

/*
 * Checks the mask conversion and the recursive layer change on a small object tree, then delayed
 * calls that complete, are cancelled or have no action. Delays run on the main frame loop, which
 * the tests step by hand in 0.1 s frames.
 */
#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "widgets/scene_object_utils.h"

namespace Game::Widgets {
namespace {

class SceneObjectUtilsTest : public ::testing::Test {
protected:
    // Reset before and after, so that frame loop state doesn't carry over between tests.
    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
    static void Frames(int n, double dt = 0.1) { platform::FrameLoop::Main().RunFrames(n, dt); }
};

TEST_F(SceneObjectUtilsTest, LayersByTheLowestBitDepthFirst) {
    EXPECT_EQ(SceneObjectUtils::GetLayerIndex((1u << 3) | (1u << 5)), 3);
    EXPECT_EQ(SceneObjectUtils::GetLayerIndex(0), 0);
    EXPECT_EQ(SceneObjectUtils::GetLayerIndex(1u << 31), 31);

    auto* root = platform::GameObject::Create("root");
    auto* child = platform::GameObject::Create("child", root);
    auto* grandchild = platform::GameObject::Create("grandchild", child);
    auto* sibling = platform::GameObject::Create("sibling", root);
    SceneObjectUtils::SetLayer(*sibling, 1u << 2);
    EXPECT_EQ(sibling->layer(), 2);
    // SetLayer on a child leaves its parent alone.
    EXPECT_EQ(root->layer(), 0);
    SceneObjectUtils::SetLayerRecursively(root, 1u << 5);
    // The sibling's earlier layer 2 is overwritten as well.
    for (auto* o : {root, child, grandchild, sibling}) EXPECT_EQ(o->layer(), 5) << o->name();
    SceneObjectUtils::SetLayerRecursively(nullptr, 1u << 5);  // nothing to do
}

TEST_F(SceneObjectUtilsTest, ADelayedCallWaitsScaledTimeAndACancelledOneRunsNothing) {
    int calls = 0;
    auto call = TaskUtility::DelayCall(0.5, [&] { ++calls; });
    // 0.4 s is still short of the 0.5 s delay; the three frames run later bring it to 0.7 s, well
    // clear of rounding at the boundary.
    Frames(4);
    EXPECT_EQ(calls, 0);
    Frames(3);
    ASSERT_TRUE(call.IsCompletedSuccessfully());
    EXPECT_EQ(calls, 1);

    platform::CancellationTokenSource source;
    auto cancelled = TaskUtility::DelayCall(
        0.5, [&] { ++calls; }, source.Token());
    Frames(2);
    source.Cancel();
    // Cancelled at 0.2 s, then run well past 0.5 s, so an action that had survived would have
    // raised the count to 2.
    Frames(10);
    ASSERT_TRUE(cancelled.IsCanceled());
    cancelled.MarkObserved();
    EXPECT_EQ(calls, 1);

    auto nothing = TaskUtility::DelayCall(0.1, nullptr);
    Frames(3);
    EXPECT_TRUE(nothing.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Game::Widgets

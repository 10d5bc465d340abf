/*
 * Drives InstantiateAsync through one frame with a turned parent, then through a cancellation
 * during the wait and one made before the call.
 */
#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate_async.h"
#include "platform/tasks/cancellation.h"

namespace platform {
namespace {

TEST(InstantiateAsyncTest, CopiesAtOnceAndCompletesInTheNextFramesUpdate) {
    FrameLoop::ResetForTesting();
    auto& loop = FrameLoop::Main();
    GameObject* source = GameObject::Create("Template");
    source->transform().SetLocalScale({2, 2, 1});
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({1, 1, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 30});

    // The rotation is meant in world space: under a parent turned by 30 degrees the copy gets a
    // local z of 90 - 30 = 60, which reads back as 90 in the world.
    auto task = InstantiateAsync(source, parent, {3, -2, 0}, {0, 0, 90});
    ASSERT_EQ(parent->childCount(), 1u);
    GameObject* copy = parent->GetChild(0);
    EXPECT_EQ(copy->name(), "Template");
    EXPECT_NEAR(copy->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(copy->transform().position().y, -2, 1e-4);
    EXPECT_NEAR(copy->transform().worldRotationZ(), 90, 1e-3);
    EXPECT_FALSE(task.IsCompleted());
    bool doneBeforeUpdate = true, doneInUpdate = false;
    auto before = loop.On(FramePhase::UiDispatch, [&] { doneBeforeUpdate = task.IsCompleted(); });
    // Subscribed after the call above, so this handler sees the completion made by the call's own
    // Update handler within the same phase.
    auto after = loop.On(FramePhase::Update, [&] { doneInUpdate = task.IsCompleted(); });
    loop.RunFrames(1, 1.0 / 60);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(doneBeforeUpdate);
    EXPECT_TRUE(doneInUpdate);
    EXPECT_EQ(task.Result(), std::vector<GameObject*>{copy});

    CancellationTokenSource cancel;
    auto canceled = InstantiateAsync(source, parent, {}, {}, cancel.Token());
    cancel.Cancel();
    // No frame runs here: the token's callback ends the wait by itself.
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_EQ(parent->childCount(), 2u);  // the copy stays
    // An already cancelled token throws before the copy is made, so the count stays at 2.
    auto never = InstantiateAsync(source, parent, {}, {}, cancel.Token());
    EXPECT_TRUE(never.IsCanceled());
    EXPECT_EQ(parent->childCount(), 2u);
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform

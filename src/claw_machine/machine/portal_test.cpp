/*
 * Checks that showing and hiding set the matching triggers in call order, that the transition
 * duration can be changed, and that a portal without an animator accepts a call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "claw_machine/machine/portal.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"

namespace Game {
namespace {

TEST(PortalTest, ShowAndHideSetOpenAndCloseOnTheAnimatorInOrder) {
    platform::FrameLoop::ResetForTesting();
    auto* node = platform::GameObject::Create("ItemPortal");
    auto* animator = node->AddComponent<platform::Animator>();
    auto* portal = node->AddComponent<Portal>(Portal::Settings{animator});
    const int32_t open = platform::Animator::StringToHash("Open");
    const int32_t close = platform::Animator::StringToHash("Close");
    // With equal hashes the order check below couldn't tell opening from closing.
    ASSERT_NE(open, close);
    EXPECT_EQ(Portal::kOpenId, open);

    portal->Show();
    portal->Hide();
    portal->Show();
    // The repeated opening must appear as its own entry.
    EXPECT_EQ(animator->triggers(), (std::vector<int32_t>{open, close, open}));
    EXPECT_FLOAT_EQ(portal->TransitionDuration(), 0.1f);
    portal->SetTransitionDuration(0.25f);
    // Read through the interface to cover the override that other code calls.
    EXPECT_FLOAT_EQ(static_cast<IPortal*>(portal)->TransitionDuration(), 0.25f);

    // Without an animator the portal does nothing rather than fail.
    Portal bare;
    bare.Show();
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Game

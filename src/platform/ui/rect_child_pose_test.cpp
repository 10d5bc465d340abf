#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class RectChildPoseTest : public testing::UiFixture {};

// Plain nodes keep their world pose between reads; under a rect, which places itself from its
// parent's rectangle with no change of its own, the pose is read anew.
TEST_F(RectChildPoseTest, ANodeUnderARectFollowsTheRectsLayout) {
    GameObject* parent = CreateUiObject("Panel");
    auto* panel = AsRect(parent);
    panel->SetSizeDelta({100, 100});
    GameObject* rectChild = CreateUiObject("Corner", parent);
    auto* corner = AsRect(rectChild);
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    GameObject* leaf = GameObject::Create("Leaf", rectChild);
    const float before = leaf->transform().position().x;
    panel->SetSizeDelta({300, 100});  // the corner moves out with the panel's edge
    EXPECT_NEAR(leaf->transform().position().x - before, 100, 1e-3f);
}

}  // namespace
}  // namespace platform

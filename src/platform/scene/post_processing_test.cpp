/*
 * Follows one volume through an absent, a zero and a visible vignette and then through being
 * disabled, counting the quads it appends.
 */
#include "platform/scene/post_processing.h"

#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"

namespace platform {
namespace {

TEST(PostProcessVolumeTest, AnEnabledVignetteDrawsFourEdgeBandsAtItsIntensity) {
    FrameLoop::ResetForTesting();
    auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    auto profile = std::make_shared<VolumeProfile>();
    volume->SetProfile(profile);
    DrawList list;
    PostProcessVolume::AppendDrawList(list, {100, 200});
    EXPECT_TRUE(list.quads.empty());  // no vignette in the profile

    profile->vignette = Vignette{Color::red(), 0};
    PostProcessVolume::AppendDrawList(list, {100, 200});
    EXPECT_TRUE(list.quads.empty());  // at rest it shows nothing

    // The volume holds this same profile by shared pointer, so the edit shows without another
    // SetProfile.
    profile->TryGetVignette()->intensity = 0.3f;
    PostProcessVolume::AppendDrawList(list, {100, 200});
    ASSERT_EQ(list.quads.size(), 4u);
    // Bands come in the order left, right, bottom, top. At 100 by 200 the inset is 20 by 40, so
    // this one's inner corners are (20, 160) and (20, 40).
    const DrawQuad& left = list.quads[0];
    EXPECT_EQ(left.corners[0], (Vector2{0, 0}));
    EXPECT_EQ(left.corners[1], (Vector2{0, 200}));
    EXPECT_FLOAT_EQ(left.colors[0].a, 0.3f);
    EXPECT_FLOAT_EQ(left.colors[2].a, 0);
    EXPECT_EQ(left.colors[0].r, 1);

    list.Clear();
    volume->SetEnabled(false);
    PostProcessVolume::AppendDrawList(list, {100, 200});
    EXPECT_TRUE(list.quads.empty());
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform

/*
 * Runs a wiggle frame by frame and checks that the offset stays within its amplitude, that the
 * node ends on its rest position, and that a second run uses a newly read rest.
 */
#include "platform/scene/wiggle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

TEST(WiggleTest, APositionWiggleStaysWithinItsAmplitudeAboutTheRestReadAtItsStartAndEndsThere) {
    FrameLoop::ResetForTesting();
    auto* node = GameObject::Create("Camera");
    auto* wiggle = node->AddComponent<Wiggle>();
    // x and y may swing by 0.5 either way; z has an empty range, so it has to stay at -10.
    wiggle->Position() = {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 20, 20, {20, 20, 20}, {20, 20, 20}};
    node->transform().SetLocalPosition({3, 1, -10});
    wiggle->RereadRestPosition();
    wiggle->WigglePosition(0.5f);
    bool moved = false;
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s duration.
    for (int frame = 0; frame < 29; ++frame) {
        FrameLoop::Main().RunFrames(1, 1.0 / 60);
        const Vector3 p = node->transform().localPosition();
        EXPECT_LE(std::fabs(p.x - 3), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(p.y - 1), 0.5f + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, -10);
        moved = moved || p.x != 3 || p.y != 1;
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(wiggle->PositionRemainingTime(), 0);
    // Frame 30 lands on 0.5 s give or take rounding; frame 31 is surely past it.
    FrameLoop::Main().RunFrames(2, 1.0 / 60);
    EXPECT_LE(wiggle->PositionRemainingTime(), 0);
    EXPECT_EQ(node->transform().localPosition(), (Vector3{3, 1, -10}));

    // The next start takes wherever the node now is as its rest.
    node->transform().SetLocalPosition({5, 0, -10});
    wiggle->RereadRestPosition();
    wiggle->WigglePosition(0.1f);
    // 10 frames are about 0.167 s, well past the 0.1 s duration.
    FrameLoop::Main().RunFrames(10, 1.0 / 60);
    EXPECT_EQ(node->transform().localPosition(), (Vector3{5, 0, -10}));
    FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace platform

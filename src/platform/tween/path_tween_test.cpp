/*
 * Checks path tweens by stepping the frame loop by hand and reading the node's position and the
 * sample table. The cases cover a curve, a straight path with a delay and an added start point,
 * and a path killed on its way. Each test begins and ends with a reset of the frame loop.
 */
#include "platform/tween/path_tween.h"

#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"

namespace platform {
namespace {

// Takes the tween by value so that the coroutine keeps it alive; `done` is a reference and must
// outlive the task.
Task<> AwaitEnd(PathTweenPtr tween, bool& done) {
    co_await tween->AwaitCompletion();
    done = true;
}

class PathTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetForTesting();
        node = GameObject::Create("Flyer");
    }
    void TearDown() override { FrameLoop::ResetForTesting(); }
    GameObject* node = nullptr;
    const std::vector<Vector3> points{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
};

TEST_F(PathTweenTest, ACurveThroughThreePointsPassesTheMiddleOneAndEndsOnTheLast) {
    auto tween = Tweens::Path(&node->transform(), points, 1);
    tween->SetEase(Ease::Linear);
    float highest = 0;
    // A hundred float steps of 0.01 may add up to slightly less than 1; Tween::Advance treats a
    // gap below 1e-5 as the end.
    for (int i = 0; i < 100; ++i) {
        FrameLoop::Main().Step(0.01);
        highest = std::max(highest, node->transform().position().y);
    }
    // The node started on the first point, so it is not added again: 2 spans of 10 pieces.
    EXPECT_EQ(tween->samples().size(), 21u);
    // Sample 10 closes the first span, so it is the waypoint itself and not a computed point.
    EXPECT_EQ(tween->samples()[10], Vector3(1, 2, 0));
    EXPECT_EQ(tween->PointAt(tween->WaypointFraction(1)), Vector3(1, 2, 0));
    EXPECT_NEAR(highest, 2, 0.05f);
    EXPECT_EQ(node->transform().position(), Vector3(2, 0, 0));
    EXPECT_FALSE(tween->IsActive());
    // A Catmull-Rom span bulges beyond the straight line between its points.
    EXPECT_GT(tween->samples()[5].y, 1.0f);
}

TEST_F(PathTweenTest, AResolutionBelowTwoIsTheStraightPolylineAndTheStartIsAddedWhenElsewhere) {
    node->transform().SetPosition({-2, 0, 0});
    auto tween = Tweens::Path(&node->transform(), points, 1, 0);
    // The linear ease makes time and path length proportional.
    tween->SetEase(Ease::Linear).SetDelay(0.5f);
    FrameLoop::Main().Step(0.25);
    EXPECT_EQ(node->transform().position(), Vector3(-2, 0, 0));  // waiting its delay
    // Uses up exactly the rest of the delay, so the tween starts with no time left over: the
    // samples exist while the node is still at the start.
    FrameLoop::Main().Step(0.25);
    ASSERT_EQ(tween->resolution(), 1);
    EXPECT_EQ(tween->samples(), (std::vector<Vector3>{{-2, 0, 0}, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}}));
    // Halfway along the polyline's length, 2 + 2.236 + 2.236 long.
    const Vector3 mid = tween->PointAt(0.5f);
    // Half the length is 3.236. Taking off the first piece of 2 leaves 1.236 of the second, which
    // rises 2 for each 1 in x.
    EXPECT_NEAR(mid.x, (3.236f - 2) / 2.236f, 1e-3f);
    EXPECT_NEAR(mid.y, mid.x * 2, 1e-3f);
}

TEST_F(PathTweenTest, AKilledPathStopsWhereItIsAndItsAwaitEnds) {
    auto tween = Tweens::LocalPath(&node->transform(), points, 1);
    bool done = false;
    // The task runs up to its await at once, so it is already waiting when the kill comes.
    auto task = AwaitEnd(tween, done);
    FrameLoop::Main().Step(0.25);
    const Vector3 at = node->transform().localPosition();
    // The path was started with the transform as its target, so it can be killed by that pointer.
    EXPECT_EQ(Tweens::Kill(&node->transform()), 1);
    FrameLoop::Main().Step(0.25);
    EXPECT_EQ(node->transform().localPosition(), at);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace platform

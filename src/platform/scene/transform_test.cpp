/*
 * Checks that a world position cached by Transform is dropped when anything on its parent chain
 * changes. Each case builds a three-deep chain, reads the leaf once to fill the cache, applies one
 * change and reads again; a stale cache would still answer (11, 5).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"

// World poses are kept between reads: whatever changes on the chain shows in the next read.
namespace platform {
namespace {

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::ResetForTesting(); }
    void TearDown() override { FrameLoop::ResetForTesting(); }
};

TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeOnItsChain) {
    struct Case {
        const char* name;
        std::function<void(GameObject& root, GameObject& middle, GameObject& leaf, GameObject& other)> change;
        Vector3 expected;  // the leaf's world position afterwards
    };
    // root at (10, 0), middle at (0, 5) under it, leaf at (1, 0) under that: leaf at (11, 5).
    const std::vector<Case> cases = {
        {"nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}, {11, 5, 0}},
        {"root moved",
         [](GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.transform().SetLocalPosition({20, 0, 0});
         },
         {21, 5, 0}},
        {"middle turned",
         [](GameObject&, GameObject& m, GameObject&, GameObject&) {
             // The leaf's (1, 0) turns to (0, 1); adding the middle's (0, 5) and the root's (10,
             // 0) gives (10, 6).
             m.transform().SetLocalEulerAngles({0, 0, 90});
         },
         {10, 6, 0}},
        {"root scaled",
         [](GameObject& r, GameObject&, GameObject&, GameObject&) {
             // In the root's space the leaf is at (1, 5). Doubled, that is (2, 10), and the root's
             // own (10, 0) is added unscaled: (12, 10).
             r.transform().SetLocalScale({2, 2, 1});
         },
         {12, 10, 0}},
        {"leaf moved",
         [](GameObject&, GameObject&, GameObject& l, GameObject&) {
             l.transform().SetLocalPosition({3, 0, 0});
         },
         {13, 5, 0}},
        {"middle reparented, local values kept",
         [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.SetParent(&o, false); },
         {-99, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets once per test, not per case, so each case clears the objects of the
        // one before.
        FrameLoop::ResetForTesting();
        GameObject* root = GameObject::Create("Root");
        root->transform().SetLocalPosition({10, 0, 0});
        // Used by the reparenting case: the leaf's (1, 5) under (-100, 0) gives (-99, 5).
        GameObject* other = GameObject::Create("Other");
        other->transform().SetLocalPosition({-100, 0, 0});
        GameObject* middle = GameObject::Create("Middle", root);
        middle->transform().SetLocalPosition({0, 5, 0});
        GameObject* leaf = GameObject::Create("Leaf", middle);
        leaf->transform().SetLocalPosition({1, 0, 0});
        ASSERT_EQ(leaf->transform().position(), (Vector3{11, 5, 0}));  // read once, so it is kept
        c.change(*root, *middle, *leaf, *other);
        const Vector3 p = leaf->transform().position();
        // A tolerance is needed because the cosine of 90 degrees is not exactly 0 in float.
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    }
}

}  // namespace
}  // namespace platform

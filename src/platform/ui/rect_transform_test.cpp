/*
 * Checks where anchors, pivot and size delta put a rect, how writes through offsets, sizes and
 * world positions solve back to the stored values, and what reparenting and instantiation keep.
 * Placement is mostly read through world corners, so the parent chain and the transforms are
 * exercised together, and float results are compared with a small tolerance.
 */
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

using testing::UiFixture;

// Compares x and y only; z plays no part in these checks.
void ExpectNear(Vector3 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorAndPivotPlaceTheRectInItsParent) {
    struct Case {
        Vector2 aMin, aMax, pivot, pos, size;
        Vector2 bl, tr;  // world corners under a 1000 x 500 parent whose bottom-left is (0, 0)
    };
    // In the third row the anchors meet at the parent's top-right corner, (1000, 500). The
    // position (-10, -20) puts the pivot at (990, 480), and as the pivot is the rect's own
    // top-right corner, the bottom-left is (890, 430).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {550, 275}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 430}, {990, 480}},
        {{0, 1}, {0, 1}, {0.5f, 0.5f}, {50, -25}, {100, 50}, {0, 450}, {100, 500}},
        // Stretched: size = parent * (aMax - aMin) + sD.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {990, 480}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 100}, {0, 5}, {1000, 105}},
    };
    GameObject* parent = Node("Parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 500});
    for (const auto& c : cases) {
        GameObject* child = Node("Child", parent, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        // Without rotation the two opposite corners, 0 and 2, fix the whole rectangle.
        auto corners = R(child).GetWorldCorners();
        ExpectNear(corners[0], c.bl);
        ExpectNear(corners[2], c.tr);
        GameObject::Destroy(child);
    }
}

TEST_F(RectTransformTest, WorldCornersRunBottomLeftTopLeftTopRightBottomRightWithRotationAndScale) {
    GameObject* o = Node("A", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 20});
    auto c = R(o).GetWorldCorners();
    ExpectNear(c[0], {80, 90});
    ExpectNear(c[1], {80, 110});
    ExpectNear(c[2], {120, 110});
    ExpectNear(c[3], {120, 90});
    R(o).SetLocalScale({2, 2, 0});  // z scale 0 must not break 2D maths
    // Doubling the scale takes the bottom-left corner's offset from the pivot from (-20, -10) to
    // (-40, -20), and the quarter turn takes that to (20, -40), hence (120, 60).
    R(o).SetLocalEulerAngles({0, 0, 90});
    c = R(o).GetWorldCorners();
    // Rotated a quarter turn about the pivot: the bottom-left corner goes to the bottom-right.
    ExpectNear(c[0], {120, 60});
    ExpectNear(c[2], {80, 140});
    // The midpoint of the diagonal is the pivot here because the pivot is 0.5 on both axes, and
    // neither rotation nor scale moves it.
    Vector2 centre = Vector2::Lerp(c[0], c[2], 0.5f);
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 100, 1e-3f);
}

TEST_F(RectTransformTest, CodeWritesKeepTheAnchoredPositionAndOffsetsSolveBack) {
    GameObject* parent = Node("Parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
    GameObject* o = Node("A", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50});
    auto& rt = R(o);
    rt.SetPivot({0, 0});
    EXPECT_EQ(rt.anchoredPosition(), Vector2(10, 0));
    // The parent's centre is (200, 100), so the pivot stays at (210, 100). That point was the
    // rect's middle and is now its bottom-left corner, which was at (160, 75) before.
    ExpectNear(rt.GetWorldCorners()[0], {210, 100});  // moved uncompensated

    EXPECT_EQ(rt.offsetMin(), Vector2(10, 0));
    EXPECT_EQ(rt.offsetMax(), Vector2(110, 50));
    // The minimum moves by (-10, -10): the size delta grows by 10 on both axes and, with pivot 0,
    // the position takes the whole move, so the maximum stays.
    rt.SetOffsetMin({0, -10});
    EXPECT_EQ(rt.sizeDelta(), Vector2(110, 60));
    EXPECT_EQ(rt.offsetMax(), Vector2(110, 50));

    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    // The anchors span the parent's full width of 400, so 300 - 400 leaves -100.
    EXPECT_FLOAT_EQ(rt.sizeDelta().x, -100);
    EXPECT_FLOAT_EQ(rt.rect().width, 300);
}

TEST_F(RectTransformTest, SettingTheWorldPositionMovesThePivot) {
    GameObject* parent = Node("Parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    GameObject* o = Node("A", parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    R(o).SetPosition({150, 120, 0});
    ExpectNear(R(o).position(), {150, 120});
    // The anchor is the parent's top-right corner at (500, 300) in the world, and (150, 120) lies
    // (-350, -180) from it.
    EXPECT_EQ(R(o).anchoredPosition(), Vector2(-350, -180));
    // Reparenting keeps the world position.
    GameObject* other = Node("Other", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {10, 10});
    o->SetParent(other, true);
    ExpectNear(R(o).position(), {150, 120});
}

TEST_F(RectTransformTest, InstantiateCopiesLocalValuesActiveFlagsAndRemapsReferences) {
    GameObject* tpl = Node("Card", nullptr, {0, 1}, {0, 1}, {0, 1}, {5, -5}, {200, 100});
    GameObject* child = Node("Hidden", tpl, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    child->SetActive(false);
    auto* group = tpl->AddComponent<ToggleGroup>();
    auto* toggle = Node("T", tpl, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10})->AddComponent<Toggle>();
    toggle->SetGroup(group);

    GameObject* copy = GameObject::Instantiate(tpl, canvasObject);
    EXPECT_EQ(R(copy).anchoredPosition(), Vector2(5, -5));
    EXPECT_EQ(R(copy).sizeDelta(), Vector2(200, 100));
    ASSERT_NE(copy->FindChild("Hidden"), nullptr);
    EXPECT_FALSE(copy->FindChild("Hidden")->activeSelf());
    auto* copiedToggle = copy->FindChild("T")->GetComponent<Toggle>();
    ASSERT_NE(copiedToggle, nullptr);
    // The reference led to a node inside the template, so it must lead to the matching node inside
    // the copy.
    EXPECT_EQ(copiedToggle->group(), copy->GetComponent<ToggleGroup>());
    // The template's group still counts only its own toggle; the copied one must not have joined
    // it.
    EXPECT_EQ(group->toggles().size(), 1u);
}

}  // namespace
}  // namespace platform

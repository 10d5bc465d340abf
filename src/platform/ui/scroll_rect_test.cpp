#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

// A 400 x 400 clipped viewport at (100, 100) on the screen, scrolling a 400 x 1200 column whose
// top-left corner is pinned to the viewport's (so it starts at the top).
class ScrollRectTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = Node("View", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->settings().horizontal = false;
        content = &R(Node("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 1200}));
        scroll->SetContent(content);
        scroll->onValueChanged.AddListener([this](Vector2 v) { reports.push_back(v); });
        scroll->onScrollingChanged.AddListener([this](bool on) { scrolling.push_back(on); });
    }
    float Y() const { return content->anchoredPosition().y; }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> reports;
    std::vector<bool> scrolling;
    ScriptedPointer pointer;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentEdgesAndReportsEveryChange) {
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 1));  // top; no horizontal room reads 0
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 800);  // the content's bottom edge on the viewport's
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Y(), 600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FLOAT_EQ(reports[1].y, 0.25f);
    scroll->SetVerticalNormalizedPosition(0.25f);  // no change, no report
    EXPECT_EQ(reports.size(), 2u);

    // Moved by code behind the scroll view's back: reported at the end of the frame.
    content->SetAnchoredPosition({0, 400});
    Step();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(reports[2].y, 0.5f);

    // A content shorter than the viewport rests on its pivot's side (the top here) and reads 0.
    content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 100);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, UnderAParentScaledToZeroTheContentStaysWhereItIs) {
    // A card grows in from scale 0: nothing can be measured there, and nothing may become NaN.
    auto* card = Node("Card", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600});
    view->SetParent(card, false);
    card->transform().SetLocalScale({0, 0, 0});
    scroll->SetVerticalNormalizedPosition(0);
    Step();
    EXPECT_FLOAT_EQ(Y(), 0);
    card->transform().SetLocalScale({1, 1, 1});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 800);
}

TEST_F(ScrollRectTest, LayoutResizesOfTheContentAreReportedInTheSameFrame) {
    content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 0);
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    column->settings().childForceExpandHeight = false;
    content->gameObject().AddComponent<ContentSizeFitter>()->settings().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Step();
    reports.clear();
    for (int i = 0; i < 6; ++i)
        Node("Row", &content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 100});
    Step();
    EXPECT_FLOAT_EQ(content->rect().height, 600);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].y, 1);  // still at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 200);
}

TEST_F(ScrollRectTest, ADragScrollsTheContentAndTakesTheClickFromAButtonInside) {
    GameObject* item = Node("Item", &content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 100});
    item->AddComponent<Image>();
    auto* button = item->AddComponent<Button>();
    int clicks = 0, ups = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onPointerUp.AddListener([&](PointerEventData&) { ++ups; });

    pointer.Click({300, 450});
    Step();
    EXPECT_EQ(clicks, 1);

    pointer.Down({300, 450});
    Step();
    pointer.MoveTo({300, 455});  // under the drag threshold: nothing moves
    Step();
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FALSE(scroll->isDragging());
    pointer.MoveTo({300, 470});  // the drag starts here: the content follows from this point on
    Step();
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(ups, 2);  // the button let go when the scroll view took the gesture
    pointer.MoveTo({340, 570});
    Step();
    EXPECT_FLOAT_EQ(Y(), 100);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);  // horizontal scrolling is off
    pointer.Up({340, 570});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ups, 2);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_GT(scroll->velocity().y, 0);  // released moving: it glides on
    EXPECT_GT(Y(), 100);
    EXPECT_EQ(scrolling, std::vector<bool>{true});

    // A touch catches it.
    pointer.Down({300, 300});
    Step();
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, InertiaDeceleratesAndStopMovementEndsIt) {
    scroll->SetVerticalNormalizedPosition(0.5f);  // y = 400, room both ways
    scroll->SetVelocity({0, 600});
    Step();
    float v = 600 * std::pow(0.135f, 1 / 60.0f);
    EXPECT_NEAR(scroll->velocity().y, v, 1e-3);
    EXPECT_NEAR(Y(), 400 + v / 60, 1e-3);
    EXPECT_TRUE(scroll->isScrolling());
    Step(600);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    // The glide's whole distance (the frames' sum falls a little short of the continuous one).
    EXPECT_NEAR(Y(), 400 + 600 / std::log(1 / 0.135f), 6);
    EXPECT_EQ(scrolling, (std::vector<bool>{true, false}));

    scroll->SetVelocity({0, -600});
    scroll->StopMovement();
    float y = Y();
    Step();
    EXPECT_FLOAT_EQ(Y(), y);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndClampedContentStopsAtTheBounds) {
    // Pulled 100 past the top, an elastic drag follows less than a third of the way.
    GameObject* item = Node("Item", &content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 100});
    item->AddComponent<Image>();
    pointer.Down({300, 400});
    pointer.MoveTo({300, 380});
    pointer.MoveTo({300, 280});
    Step();
    float pull = (1 - 1 / (100 * 0.55f / 400 + 1)) * 400;
    EXPECT_NEAR(Y(), -pull, 1e-3);
    pointer.Up({300, 280});
    Step(120);
    EXPECT_NEAR(Y(), 0, 1e-3);
    EXPECT_FALSE(scroll->isScrolling());

    scroll->settings().movementType = ScrollRect::MovementType::Clamped;
    pointer.Down({300, 400});
    pointer.MoveTo({300, 380});
    pointer.MoveTo({300, 280});
    Step();
    EXPECT_NEAR(Y(), 0, 1e-3);
    pointer.Up({300, 280});
    Step();
    scroll->SetVerticalNormalizedPosition(-0.5f);  // past the bottom, clamped back at the frame's end
    Step();
    EXPECT_FLOAT_EQ(Y(), 800);
}

TEST_F(ScrollRectTest, TheWheelScrollsByItsSensitivityAndAHorizontalViewTakesItToo) {
    pointer.Scroll({300, 300}, {0, -1});  // towards the user: the view goes down the list
    Step();
    EXPECT_FLOAT_EQ(Y(), 50);
    pointer.Scroll({300, 300}, {0, 2});
    Step();
    EXPECT_LT(Y(), 0);  // elastic: past the top for now
    Step(120);
    EXPECT_NEAR(Y(), 0, 1e-3);
    pointer.Scroll({700, 300}, {0, -1});  // outside the viewport
    Step();
    EXPECT_NEAR(Y(), 0, 1e-3);

    scroll->settings().horizontal = true;
    scroll->settings().vertical = false;
    content->SetSizeDelta({1200, 400});
    scroll->SetHorizontalNormalizedPosition(0);
    pointer.Scroll({300, 300}, {0, -1});  // down counts as right
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -50);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 50.0f / 800);
}

}  // namespace
}  // namespace platform

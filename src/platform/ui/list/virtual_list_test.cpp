/*
 * Drives a VirtualList on a scroll view with the fixture itself as the delegate: it answers the
 * count and the sizes and hands back a view of one of two templates by the parity of the index.
 * The tests reload, jump or scroll, then compare the position and the active rows with figures
 * worked out from sizes, spacing and padding. ExpectRowsInView works out the window again from the
 * row tops, which checks creation and recycling together. Rows come from ReloadData, so each test
 * calls it before reading a position.
 */
#include "platform/ui/list/virtual_list.h"

#include <map>

#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform {
namespace {

class TestCell : public VirtualListCellView {
public:
    int refreshes = 0;
    void RefreshCellView() override { ++refreshes; }
    // The copy starts with 0 refreshes but keeps the identifier, by which `made` counts the views
    // and ExpectRowsInView tells the templates apart.
    std::shared_ptr<Component> Clone() const override {
        auto copy = std::make_shared<TestCell>();
        CopyCellViewTo(*copy);
        return copy;
    }
};

// 100 rows: even ones of template "tall" (100 high), odd ones "short" (50), in a 400-high
// viewport with 10 of spacing and 20 of padding at either end.
class VirtualListTest : public testing::UiFixture, public IVirtualListDelegate {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = Node("List", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->settings().horizontal = false;
        scroll->settings().inertia = false;
        // Anchored to the viewport's top edge with its pivot at its own top, so the content's
        // anchored y equals the scroll position: 8130 at the end.
        scroll->SetContent(&R(Node("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0})));
        list = view->AddComponent<VirtualList>();
        list->settings().spacing = 10;
        list->settings().paddingTop = 20;
        list->settings().paddingBottom = 20;
        list->SetScrollRect(scroll);
        list->Delegate = this;
        // t points at the fixture's own member, so the loop fills tall and shortCell. The
        // templates are 10 high, unlike any row, so the height check passes only if the list sizes
        // its views.
        for (auto [name, t] : {std::pair{"tall", &tall}, std::pair{"short", &shortCell}}) {
            GameObject* o = Node(name, nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 10});
            *t = o->AddComponent<TestCell>();
            (*t)->cellIdentifier = name;
            // Keeps the templates themselves from showing; a view made from one must therefore be
            // activated by the list.
            o->SetActive(false);
        }
        // Fires for new copies, not for reused views, so `made` counts how many views exist per
        // template.
        list->cellViewInstantiated.AddListener(
            [this](VirtualList&, VirtualListCellView* v) { ++made[v->cellIdentifier]; });
    }

    int GetNumberOfCells(VirtualList&) override { return count; }
    float GetCellViewSize(VirtualList&, int i) override {
        return allZero ? 0 : (i % 2 == 0 ? 100.0f : 50.0f);
    }
    VirtualListCellView* GetCellView(VirtualList& l, int i, int) override {
        // Counts every request for a row's view, whether it is met by a waiting view or a new one.
        ++asked;
        return l.GetCellView(i % 2 == 0 ? tall : shortCell);
    }

    // The rows that must be in view at the list's position: those touching the viewport grown by
    // the look-ahead margin; each shown by a view of its own template at its place.
    void ExpectRowsInView() {
        const float pos = list->ScrollPosition();
        // At position 0 the window is -100 to 500: row 5 (top 470) is in, row 6 (top 530) is out.
        // Both bounds are inclusive.
        const float from = pos - list->settings().lookAhead, to = pos + 400 + list->settings().lookAhead;
        for (int i = 0; i < count; ++i) {
            const float top = list->GetCellTop(i);
            const bool inView = top + list->GetCellViewSize(i) >= from && top <= to;
            VirtualListCellView* v = list->GetCellViewAtDataIndex(i);
            // Checked in both directions: a missing row fails, and so does one that should have
            // been recycled.
            EXPECT_EQ(v != nullptr, inView) << "row " << i << " at " << pos;
            if (!v) continue;
            EXPECT_EQ(v->cellIdentifier, i % 2 == 0 ? "tall" : "short");
            EXPECT_EQ(v->dataIndex, i);
            EXPECT_TRUE(v->gameObject().activeSelf());
            // Content y grows upwards, so a row lying `top` below the content's top has a negative
            // y.
            EXPECT_FLOAT_EQ(R(&v->gameObject()).anchoredPosition().y, -top);
            EXPECT_FLOAT_EQ(R(&v->gameObject()).rect().height, list->GetCellViewSize(i));
        }
    }

    ScrollRect* scroll = nullptr;
    VirtualList* list = nullptr;
    TestCell* tall = nullptr;
    TestCell* shortCell = nullptr;
    int count = 100;
    bool allZero = false;
    int asked = 0;
    std::map<std::string, int> made;
};

TEST_F(VirtualListTest, ReloadsAtTheTopTheMiddleAndTheEndShowTheRowsInView) {
    // 20 + 50 × 100 + 50 × 50 + 99 × 10 + 20.
    list->ReloadData(0);
    EXPECT_FLOAT_EQ(list->ContentHeight(), 8530);
    EXPECT_FLOAT_EQ(list->ScrollSize(), 8130);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(list->ActiveCellViews().size(), 6u);  // rows 0-5 reach 500 = 400 + the margin
    ExpectRowsInView();
    list->ReloadData(0.5f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 4065);
    EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), 0.5f);
    ExpectRowsInView();
    list->ReloadData(1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 8130);
    EXPECT_FLOAT_EQ(list->ContentAnchoredY(), 8130);
    EXPECT_NE(list->GetCellViewAtDataIndex(99), nullptr);
    ExpectRowsInView();
    // Views are reused by template: never more of one than its rows in view at once.
    EXPECT_LE(made["tall"], 5);
    EXPECT_LE(made["short"], 5);
    list->RefreshActiveCellViews();
    // Exactly 1 also shows that the three reloads before did not call RefreshCellView on these
    // views. The cast holds because both templates are TestCells.
    for (auto* v : list->ActiveCellViews()) EXPECT_EQ(static_cast<TestCell*>(v)->refreshes, 1);
}

TEST_F(VirtualListTest, JumpsAreClampedAtBothEndsAndANegativeCellOffsetLandsBelowTheTop) {
    list->ReloadData(0);
    // Row 0's top is 20; less its size and spacing, that is 20 - 110 = -90, which is clamped to 0.
    list->JumpToDataIndex(0, 0, -1);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    list->JumpToDataIndex(-5);  // row 0, its top below the padding
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 20);
    // Row 99's top is 8530 - 20 - 50 = 8460, beyond the last position of 8130.
    list->JumpToDataIndex(99);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 8130);
    // Clamped to row 99 first, then 8460 - 200 = 8260, still past the end.
    list->JumpToDataIndex(500, 0.5f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 8130);
    // Row 10's top: 20 + 5 × 110 + 5 × 60 = 870.
    list->JumpToDataIndex(10);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 870);
    // 870 - (100 + 10); without the spacing, as in the next jump, 870 - 100.
    list->JumpToDataIndex(10, 0, -1);  // one row (with its spacing) below the top edge
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 760);
    list->JumpToDataIndex(10, 0, -1, false);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 770);
    // Half the 400-high viewport is taken off: 870 - 200.
    list->JumpToDataIndex(10, 0.5f);  // its top at the viewport's middle
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 670);
    ExpectRowsInView();

    // Tweened: scrolling starts and stops around it, the end is reached and reported once.
    std::vector<bool> scrolling;
    list->scrollerScrollingChanged.AddListener([&](VirtualList&, bool on) { scrolling.push_back(on); });
    int done = 0;
    list->JumpToDataIndex(50, 0, 0, true, Ease::OutQuad, 0.35f, [&] { ++done; });
    EXPECT_TRUE(list->IsTweening());
    // 30 steps are about 0.5 s, enough for the 0.35 s tween to end. Row 50's top is 20 + 25 × 110
    // + 25 × 60 = 4270.
    Step(30);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), list->GetCellTop(50));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scrolling, (std::vector<bool>{true, false}));
    ExpectRowsInView();
}

TEST_F(VirtualListTest, AnOverwrittenSizeCountsAtTheNextLayoutAndAllZeroSizesShowEveryRow) {
    list->ReloadData(0);
    list->OverwriteCellViewSize(0, 300);
    list->OverwriteCellViewSize(100, 5);  // out of range: ignored
    list->OverwriteCellViewSize(-1, 5);
    // The stored size has changed but the offsets have not: 20 + 100 + 10 until the next layout,
    // then 20 + 300 + 10.
    EXPECT_FLOAT_EQ(list->GetCellTop(1), 130);
    list->RecalculateOffsets();
    EXPECT_FLOAT_EQ(list->GetCellTop(1), 330);
    EXPECT_FLOAT_EQ(list->ContentHeight(), 8730);
    ExpectRowsInView();
    list->ReloadData(0);  // asked again: the overwrite is gone
    EXPECT_FLOAT_EQ(list->GetCellTop(1), 130);

    allZero = true;
    list->ReloadData(0);
    // With no heights the tops are 20 + 10 × i, so the usual window would stop at row 48. All 100
    // rows are expected here, which is why ExpectRowsInView is not used.
    EXPECT_EQ(list->ActiveCellViews().size(), 100u);
    count = 0;
    list->ReloadData(0);
    EXPECT_TRUE(list->ActiveCellViews().empty());
    // With no rows left, every view ever made must be waiting for reuse; a smaller number would
    // mean that one was lost.
    EXPECT_EQ(list->RecycledCount(), static_cast<size_t>(made["tall"] + made["short"]));
}

TEST_F(VirtualListTest, ScrollingTheViewAsksForTheRowsComingIntoView) {
    list->ReloadData(0);
    std::vector<float> scrolled;
    list->scrollerScrolled.AddListener([&](VirtualList&, float p) { scrolled.push_back(p); });
    const int before = asked;
    scroll->SetVerticalNormalizedPosition(0.75f);  // 0 at the bottom for the scroll view
    // No frame is stepped in between: the rows must be asked for within the scroll call itself.
    EXPECT_GT(asked, before);
    EXPECT_NEAR(list->ScrollPosition(), 8130 * 0.25f, 0.01f);
    // Stops the test here if nothing was announced, as back() on an empty vector is undefined.
    ASSERT_FALSE(scrolled.empty());
    EXPECT_NEAR(scrolled.back(), 8130 * 0.25f, 0.01f);
    ExpectRowsInView();
}

TEST_F(VirtualListTest, ACopiedListScrollsItsOwnScrollView) {
    GameObject* copy = GameObject::Instantiate(&list->gameObject(), canvasObject);
    auto* copied = copy->GetComponent<VirtualList>();
    ASSERT_NE(copied, nullptr);
    // The reference must point into the copy; otherwise the reload below would move the first
    // list's content.
    EXPECT_EQ(copied->settings().scrollRect, copy->GetComponent<ScrollRect>());
    EXPECT_FLOAT_EQ(copied->settings().spacing, 10);
    // The delegate is not copied, so it is set by hand. One fixture can serve both lists because
    // GetCellView works on the list passed to it.
    copied->Delegate = this;
    copied->ReloadData(1);
    EXPECT_FLOAT_EQ(copied->ScrollPosition(), 8130);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
}

}  // namespace
}  // namespace platform

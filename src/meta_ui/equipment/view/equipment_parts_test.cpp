/*
 * Tests the two halves of the equipment view through a shared fixture that opens the view, grants
 * items and advances frames. The slot tests change the player's data directly and then call
 * UpdateSlot, since the view does not follow such changes by itself. The grid tests load enough
 * items to scroll and check which rows exist and where the list stands. The column formula is
 * tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta_ui/equipment/view/testing/equipment_view_fixture.h"
#include "meta_ui/home/main_menu/equipment_toggle_control.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Game::Frontend::UI::View::Equipments {
namespace {

using Items::ContainerEquipment;
using Testing::EquipmentViewFixture;
using Inventories = RetentionLayer::Economy::Inventories::API;

class EquipmentSlotsTest : public EquipmentViewFixture {};

// Item 301 belongs to the type of slot 2, so after the refresh that slot gets a dot while slot 0
// stays without one.
TEST_F(EquipmentSlotsTest, EmptySlotsShowTheFrameAndADotWhenOneOfTheirTypeIsOwned) {
    Open();
    EXPECT_TRUE(Slot(2).rectEmpty->activeSelf());
    EXPECT_FALSE(Slot(2).item->gameObject().activeSelf());
    EXPECT_EQ(LevelText(2), "");
    EXPECT_FALSE(SlotDot(2));
    Own(301);
    view->UpdateSlot();
    // UpdateSlot starts asynchronous slot setups, so frames must pass before the result is
    // checked.
    Step(2);
    EXPECT_TRUE(SlotDot(2));
    EXPECT_FALSE(SlotDot(0));
    // A slot naming a guid no item has shows the empty frame.
    API::GetCurrentData()->slots[4].guid = 9999;
    view->UpdateSlot();
    Step(2);
    EXPECT_TRUE(Slot(4).state().IsEmpty());
    EXPECT_TRUE(Slot(4).rectEmpty->activeSelf());
}

// Walks one worn item through three cases: upgrade not affordable, affordable, and maximum level.
TEST_F(EquipmentSlotsTest, LevelTextAndUpgradeDotFollowTheSlotAndTheWallet) {
    const auto sword = Own(101);
    Wear(sword);
    API::GetCurrentData()->slots[0].level = 4;
    Open();
    EXPECT_EQ(LevelText(0), "Lv.4");
    EXPECT_FALSE(SlotDot(0));  // nothing to pay with yet
    const auto cost = API::GetUpgradeCost(0);
    ASSERT_FALSE(cost.IsErr());
    // Both halves of the cost are put in the wallet as they stand, so the player holds exactly the
    // price.
    Inventories::SetResource(cost.Value.first);
    Inventories::SetResource(cost.Value.second);
    EXPECT_FALSE(SlotDot(0));  // only the next slot refresh shows it
    view->UpdateSlot();
    Step(2);
    EXPECT_TRUE(SlotDot(0));
    // A level far beyond the top replaces the number with the maximum text. The dot goes too,
    // although the wallet is still full.
    API::GetCurrentData()->slots[0].level = 100000;
    view->UpdateSlot();
    Step(2);
    EXPECT_EQ(LevelText(0), "Lv. Max");
    EXPECT_FALSE(SlotDot(0));
}

// Setup and show are called separately here, so the start pose can be checked before any tween has
// moved it.
TEST_F(EquipmentSlotsTest, TheEntryMotionSlidesTheSlotsInOneAfterAnother) {
    Open();
    auto setup =
        view->SetupAsync(std::make_shared<EquipmentView::State>(Meta::Operations::GetAscendController()), {});
    Step(2);
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    // Slot 0 is among the first three and starts right of its place; slot 3 is the first to start
    // on the left.
    EXPECT_FLOAT_EQ(Slot(0).rectContent->anchoredPosition().x, 140);
    EXPECT_FLOAT_EQ(Slot(3).rectContent->anchoredPosition().x, -140);
    EXPECT_FLOAT_EQ(Slot(0).alphaContent->alpha(), 0);
    (void)view->ShowAsync({});
    // Slot i waits 0.03 i s: after one frame (1/60 s) slot 0 moves, slot 1 has not started.
    Step();
    EXPECT_LT(Slot(0).rectContent->anchoredPosition().x, 140);
    EXPECT_FLOAT_EQ(Slot(2).rectContent->anchoredPosition().x, 140);
    Step(4);  // 5/60 s: past slot 2's start at 0.06 s, before slot 3's at 0.09 s
    EXPECT_LT(Slot(2).rectContent->anchoredPosition().x, 140);
    EXPECT_FLOAT_EQ(Slot(3).rectContent->anchoredPosition().x, -140);
    // 65 frames are about 1.08 s, well past the last slot's end at 0.15 + 0.4 = 0.55 s.
    Step(60);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(Slot(i).rectContent->anchoredPosition().x, 0, 1e-3) << i;
}

TEST_F(EquipmentSlotsTest, TheDetailStatsButtonIsNotAvailableYet) {
    Open();
    TapView("btn_detail_stat");
    ASSERT_EQ(ToastTexts(), std::vector<std::string>{"Coming Soon!"});
    EXPECT_FLOAT_EQ(toasts->shown[0].Duration, 0.5f);
}

// The pairs sit on the edges of the formula: 1044 just fits five columns and 1043 does not, 2000
// would fit nine but is capped at five, and 227 fits none yet still gives one.
TEST(ContainerEquipmentColumns, CellsPerRowFollowTheCanvasWidth) {
    const std::vector<std::pair<float, int32_t>> cases{{1080, 5}, {900, 4}, {1044, 5}, {1043, 4},
                                                       {2000, 5}, {228, 1}, {227, 1},  {0, 1}};
    for (const auto& [width, cells] : cases)
        EXPECT_EQ(ContainerEquipment::CellsPerRow(width), cells) << width;
}

class EquipmentGridTest : public EquipmentViewFixture {
protected:
    void OwnMany(int count) {
        // Spreads the items over four variants and six types: i = 0 gives 101, i = 5 gives 602, i
        // = 6 gives 103. The ids repeat after 12 items, so larger counts own several copies of one
        // id.
        for (int i = 0; i < count; ++i) Own(101 + (i % 4) + 100 * (i % 6));
    }
    platform::VirtualList& List() { return *Grid().scroller; }
    // Drags from the middle of the list toward larger y, which scrolls further down the rows, then
    // steps frames so the list can react.
    void DragUp(float by) {
        const auto centre = platform::ScriptedPointer::CenterOf(*platform::AsRect(&List().gameObject()));
        pointer.Drag(centre, {centre.x, centre.y + by});
        Step(4);
    }
};

// 11 items fill two rows of five and leave one card for the third, whose other elements must be
// inactive.
TEST_F(EquipmentGridTest, ElevenItemsAtFivePerRowMakeThreeRows) {
    OwnMany(11);
    Open();
    ASSERT_FLOAT_EQ(Grid().rectCanvasParent()->size().x, 1080);
    EXPECT_EQ(Grid().cellPerRow(), 5);
    EXPECT_EQ(List().NumberOfCells(), 3);
    auto* last = dynamic_cast<Items::EquipmentCollection*>(List().GetCellViewAtDataIndex(2));
    ASSERT_NE(last, nullptr);
    int shown = 0;
    for (auto* e : last->elements) shown += e->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// Forty items at five per row make eight rows, more than the view builds at once. That leaves room
// to scroll and lets the final check prove that at most six row views were made.
TEST_F(EquipmentGridTest, AScrollEndsTheEntryMotionAndKeepPositionReturnsToIt) {
    OwnMany(40);
    Open();
    Grid().toggleControl->ActiveType(EquipmentType::None);  // a load with its entry motion
    Step();
    ASSERT_TRUE(Grid().isShowMotion());
    DragUp(300);
    EXPECT_FALSE(Grid().isShowMotion());
    for (auto* v : List().ActiveCellViews())
        EXPECT_TRUE(dynamic_cast<Items::EquipmentCollection*>(v)->IsShowing());
    // Must be above 0, otherwise keeping the position and returning to the top would look the same
    // in the checks below.
    const float recorded = Grid().currentScrollPosition();
    ASSERT_GT(recorded, 0);

    // Reuses the items already loaded, so only the keepPosition flag differs between this setup
    // and the next.
    auto keep = Grid().SetupAsync(Items::ContainerEquipmentState(false, Grid().state().items, true), {});
    Step();
    EXPECT_FLOAT_EQ(List().ScrollPosition(), recorded);
    auto top = Grid().SetupAsync(Items::ContainerEquipmentState(false, Grid().state().items, false), {});
    Step();
    EXPECT_FLOAT_EQ(List().ScrollPosition(), 0);
    EXPECT_FLOAT_EQ(Grid().currentScrollPosition(), 0);
    // Rows made after the scroll come without motion.
    DragUp(600);
    for (auto* v : List().ActiveCellViews())
        EXPECT_TRUE(dynamic_cast<Items::EquipmentCollection*>(v)->IsShowing());
    // Only the rows in view (and the margin) were ever made.
    EXPECT_LE(List().ActiveCellViews().size() + List().RecycledCount(), 6u);
}

// The added ring is the evidence: the list can only grow by one if the callback ran and the owner
// rebuilt the cells.
TEST_F(EquipmentGridTest, ResettingTheCurrentTypeStillCallsBack) {
    Open();
    Grid().toggleControl->ActiveType(EquipmentType::Ring);
    Step();
    const auto before = ListGuids();
    Own(301);
    // The same type again: the view hears it and reloads with the new ring.
    Grid().ResetFilter(EquipmentType::Ring);
    Step();
    EXPECT_EQ(ListGuids().size(), before.size() + 1);
}

}  // namespace
}  // namespace Game::Frontend::UI::View::Equipments

/*
 * Drives the shipped equipment view through taps, direct calls and the popup's controller, and
 * checks the grid, slots, stats, side buttons and tutorial step. A test usually puts items into
 * the record with Own and Wear first and then calls Open, because the set-up builds the list from
 * what is owned at that moment. Tasks and motions move on only while the fixture steps, so a Step
 * stands between an action and its checks unless the tap helper already did it. Expected lists
 * come from the same sort and slot queries as the game's data, not from fixed orders.
 */
#include "meta_ui/equipment/view/equipment_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "meta/economy/inventories_api.h"
#include "meta/notification/noti_system.h"
#include "meta_ui/equipment/view/testing/equipment_view_fixture.h"
#include "meta_ui/home/main_menu/equipment_toggle_control.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "run/services/stat_operations.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::View::Equipments {
namespace {

using RetentionLayer::EquipmentRarity;
using Testing::EquipmentViewFixture;
using PopupState = Meta::SelectionEquipmentPopup::State;

class EquipmentViewTest : public EquipmentViewFixture {};

// Keeps the order of the input and does not look at the slots, so it suits lists in which nothing
// is worn.
std::vector<int32_t> GuidsOf(const std::vector<EquipmentModel>& items) {
    std::vector<int32_t> out;
    for (const auto& m : items) out.push_back(m.guid);
    return out;
}

// The unworn items of `items` in the order the list shows them.
std::vector<int32_t> Unworn(const std::vector<EquipmentModel>& items) {
    std::vector<int32_t> out;
    // Worn is decided by guid, not by config id: with one of two copies of item 101 in a slot, the
    // other copy still counts as unworn.
    for (const auto& m : Meta::API::SortResources(items))
        if (!Meta::API::IsEquipmentInSlot(m.guid)) out.push_back(m.guid);
    return out;
}

TEST_F(EquipmentViewTest, TheListHoldsEveryUnwornItemUnderTheFilter) {
    const auto sword = Own(101), twin = Own(101, EquipmentRarity::Rare), helm = Own(201),
               cap = Own(202, EquipmentRarity::Rare);
    const auto ring = Own(301), boots = Own(501);
    Wear(sword);
    Open();
    const std::vector<EquipmentModel> all{sword, twin, helm, cap, ring, boots};
    // Worn items never show; the other copy of the same piece does; a cell keeps its place in the
    // sorted sources, not among the cells.
    EXPECT_EQ(ListGuids(), Unworn(all));
    EXPECT_NE(std::find(ListGuids().begin(), ListGuids().end(), twin.guid), ListGuids().end());
    const auto sorted = Meta::API::SortResources(all);
    // If the worn item sorted third of six, the cells would carry the indexes 0, 1, 3, 4 and 5, so
    // the index must be looked up in the full sorted list.
    for (const auto& cell : view->resources())
        EXPECT_EQ(sorted[static_cast<size_t>(cell._elementIndex)].guid, cell.equipmentModel.guid);
    // The scroller counts rows, not items: the five unworn items share one row.
    EXPECT_EQ(Grid().GetNumberOfCells(*Grid().scroller), 1);
    EXPECT_FALSE(Grid().emptyEquipmentObject->activeSelf());

    // The filter's pick: that type's items, sorted, motion replayed.
    Grid().toggleControl->ActiveType(EquipmentType::Helmet);
    Step(2);
    // Neither helmet is worn, so the plain sorted list is the expected one.
    EXPECT_EQ(ListGuids(), GuidsOf(Meta::API::SortResources({helm, cap})));
    EXPECT_TRUE(Grid().isShowMotion());
    Grid().ResetFilter(EquipmentType::None);
    Step(2);
    EXPECT_EQ(ListGuids(), Unworn(all));

    // Tapping the empty ring slot filters to rings.
    TapNode(Slot(2).gameObject());
    // Slot 2 is the ring slot, and the tap sets the toggle as well as the list.
    EXPECT_EQ(Grid().toggleControl->currentType(), EquipmentType::Ring);
    EXPECT_EQ(ListGuids(), std::vector<int32_t>{ring.guid});
}

TEST_F(EquipmentViewTest, EverythingWornLeavesTheEmptyStateAndNoRows) {
    const auto sword = Own(101), helm = Own(201);
    Wear(sword);
    Wear(helm);
    Open();
    EXPECT_TRUE(view->resources().empty());
    EXPECT_TRUE(Grid().emptyEquipmentObject->activeSelf());
    EXPECT_EQ(Grid().GetNumberOfCells(*Grid().scroller), 0);
    // With no cell in the grid there is no first element, and the answer is null.
    EXPECT_EQ(Grid().GetFirstEquipment(), nullptr);
}

TEST_F(EquipmentViewTest, SlotTapsDuringTheSetUpAndWithoutASlotChangeNothing) {
    const auto ring = Own(301);
    // Only the initialisation runs here, so the buttons exist but no list has been loaded.
    auto init = view->InitializeAsync({});
    Step();
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    // Until a set-up has ended the view is not open: empty-slot and filter taps load nothing.
    EXPECT_FALSE(view->isOpened());
    // Once the view is open, the same index would filter the grid to rings.
    view->OnClickSlotEmpty(2);
    view->OnClickFilterType(EquipmentType::Ring);
    Step(2);
    EXPECT_EQ(Grid().toggleControl->currentType(), EquipmentType::None);
    EXPECT_TRUE(view->resources().empty());
    // The set-up's own reset of the filter to every type keeps the list its step built.
    Open();
    EXPECT_TRUE(view->isOpened());
    EXPECT_EQ(ListGuids(), std::vector<int32_t>{ring.guid});

    // A slot element the data has no slot for: the empty frame, index -1, and a warning.
    API::GetCurrentData()->slots.resize(5);
    // Five slots remain, with indexes 0 to 4, so the sixth element finds no data.
    view->UpdateSlot();
    Step(2);
    // The element's own callback is passed into the expected state, so the comparison turns on the
    // other fields.
    EXPECT_EQ(Slot(5).state(),
              CharacterInfo::EquipmentSlotElementState::Empty(Slot(5).state().onEquipmentClicked));
    EXPECT_TRUE(Slot(5).rectEmpty->activeSelf());
    platform::ConsoleCapture console;
    TapNode(Slot(5).gameObject());
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Warning, "Invalid slot index: -1"));
    EXPECT_EQ(Grid().toggleControl->currentType(), EquipmentType::None);
    // Index 6 (every type) is still a valid filter, though no slot sends it.
    view->OnClickSlotEmpty(6);
    Step();
    EXPECT_EQ(Grid().toggleControl->currentType(), static_cast<EquipmentType>(6));
}

TEST_F(EquipmentViewTest, EquippingThroughTheControllerMovesTheItemAndKeepsTheAscendDot) {
    // The ring is there to expose a lost filter: it would join the cap in the list if the reload
    // after equipping showed every type.
    const auto helm = Own(201), cap = Own(202), ring = Own(301);
    Open();
    Grid().toggleControl->ActiveType(EquipmentType::Helmet);
    Step(2);
    const bool ascendDot = Grid().notiAscendObject->activeSelf();
    const std::string power = PowerText(), attack = StatText(0), defense = StatText(1);
    // LevelText gives an empty string while the level label is inactive, which here means that the
    // slot is empty.
    EXPECT_EQ(LevelText(1), "");

    // The popup's equip, as the landed selection controller runs it.
    auto equip = Meta::Operations::GetSelectionController()->EquipAsync(1, helm.guid, {});
    Step(4);
    ASSERT_TRUE(equip.IsCompletedSuccessfully());
    EXPECT_EQ(ListGuids(), std::vector<int32_t>{cap.guid});  // reloaded under the helmet filter
    EXPECT_EQ(Slot(1).state().equipmentModel, helm);
    EXPECT_EQ(LevelText(1), "Lv.1");
    EXPECT_NE(PowerText(), power);
    // The two texts are joined so that a change in either is enough, whichever of them the helmet
    // raises.
    EXPECT_NE(StatText(0) + StatText(1), attack + defense);
    EXPECT_EQ(Grid().notiAscendObject->activeSelf(), ascendDot);
    (void)ring;
}

TEST_F(EquipmentViewTest, AnUpgradeRefreshesOnlyTheSlots) {
    // The spare keeps one cell in the grid, so the later list comparison is not between two empty
    // lists.
    const auto sword = Own(101), spare = Own(102);
    Wear(sword);
    Open();
    const std::string attack = StatText(0);
    const auto cells = ListGuids();
    EXPECT_EQ(LevelText(0), "Lv.1");
    // The level is written straight into the record, so nothing but the UpdateSlot call below can
    // refresh the view.
    API::GetCurrentData()->slots[0].level = 4;
    view->UpdateSlot();
    Step(2);
    EXPECT_EQ(LevelText(0), "Lv.4");
    // The attack text is still the one from the opening, since UpdateSlot does not touch the
    // stats.
    EXPECT_EQ(StatText(0), attack);
    EXPECT_EQ(ListGuids(), cells);
    (void)spare;
}

TEST_F(EquipmentViewTest, TheSideButtonsAndTheClassDot) {
    auto& flag = RetentionLayer::Notification::NotiSystem::Classes::HasClassLevelUpProperty();
    // Set before the opening, to show that the dot takes the current value without waiting for a
    // change.
    flag.SetValue(true);
    Open();
    auto* classDot = view->containerNotis->imageNotiClass;
    EXPECT_TRUE(classDot->gameObject().activeSelf());
    flag.SetValue(false);
    EXPECT_FALSE(classDot->gameObject().activeSelf());
    flag.SetValue(true);
    EXPECT_TRUE(classDot->gameObject().activeSelf());

    for (const char* name : {"btn_skin", "btn_spell", "btn_encounter", "btn_recipe"}) TapView(name);
    ASSERT_EQ(ToastTexts(), std::vector<std::string>(4, "Coming Soon!"));
    for (const auto& t : toasts->shown) {
        EXPECT_FLOAT_EQ(t.Duration, 0.5f);
        EXPECT_EQ(t.Style, ToastStyle::Box);
    }
    // Forgets earlier switches, so the list below holds only what the class button caused.
    views->switched.clear();
    TapView("btn_class");
    ASSERT_EQ(Switched(), std::vector<GameSystem::ViewIndex>{GameSystem::ViewIndex::Class});

    // After the hide the dot keeps its look.
    (void)view->HideAsync({});
    // The hide has ended the subscription, so this change never reaches the dot, which stays lit
    // from the last true.
    flag.SetValue(false);
    EXPECT_TRUE(classDot->gameObject().activeSelf());
}

TEST_F(EquipmentViewTest, ItemTapsOpenThePopupAndTheAscendButtonTheAscension) {
    const auto helm = Own(201);
    Open();
    auto* first = Grid().GetFirstEquipment();
    ASSERT_NE(first, nullptr);
    TapNode(first->gameObject());
    ASSERT_FALSE(popups->shown.empty());
    EXPECT_EQ(popups->shown.back().index, GameSystem::PopupIndex::SelectionEquipment);
    EXPECT_EQ(popups->LastState<PopupState>(GameSystem::PopupIndex::SelectionEquipment)->equipmentModel,
              helm);
    views->switched.clear();
    TapNode(Grid().btnAscend->gameObject());
    ASSERT_EQ(Switched(), std::vector<GameSystem::ViewIndex>{GameSystem::ViewIndex::AscendEquipment});
}

TEST_F(EquipmentViewTest, StatsAreAttackDefenseMaxHealthAndHealAmplifyInOrder) {
    const auto stats = EquipmentView::GetStats();
    ASSERT_EQ(stats->size(), 4u);
    const auto totals = GameSystem::Operations::StatOperations::GetTotalStats();
    // Each pair holds the key the view shows and the total its value comes from. They differ only
    // for health, where the maximum is shown under the current-health key.
    const std::vector<std::pair<StatType, StatType>> rows{{StatType::Attack, StatType::Attack},
                                                          {StatType::Defense, StatType::Defense},
                                                          {StatType::CurrentHealth, StatType::MaxHealth},
                                                          {StatType::HealAmplify, StatType::HealAmplify}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ((*stats)[i].first, rows[i].first);
        const auto it = totals.find(rows[i].second);
        // A stat missing from the totals counts as 0.
        EXPECT_FLOAT_EQ((*stats)[i].second, it == totals.end() ? 0.0f : it->second);
    }
    Open();
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(StatText(static_cast<int>(i)),
                  Game::Widgets::UIUtils::FormattedStatNumber((*stats)[i].first, (*stats)[i].second));
}

class EquipmentTutorialTest : public EquipmentViewFixture {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which reads it to decide whether to mark the tutorial
        // finished.
        tutorialPending = true;
        EquipmentViewFixture::SetUp();
    }
};

TEST_F(EquipmentTutorialTest, TheStepPointsAtTheFirstCellAndItsFinishOpensThePopup) {
    const auto helm = Own(201);
    Open();
    ASSERT_EQ(overlay->runs.size(), 1u);
    ASSERT_EQ(overlay->runs[0].size(), 1u);
    const auto& step = overlay->runs[0][0];
    EXPECT_FLOAT_EQ(step.alphaMask, 0);
    EXPECT_EQ(step.cursorPreset, GameSystem::CursorPreset::PressDown);
    // The step carries no callback of its own, so the popup checked below is opened by the view's
    // trigger after the run.
    EXPECT_FALSE(step.waitForInteractionAsync);
    EXPECT_FALSE(step.onFinishStep);
    EXPECT_EQ(overlay->clickAreas[0],
              GameSystem::FocusTarget::FromRectTransform(*view->GetRectFirstEquipmentElement()));
    auto state = popups->LastState<PopupState>(GameSystem::PopupIndex::SelectionEquipment);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->equipmentModel, helm);
    // In the tutorial the popup offers equipping and no other function.
    EXPECT_EQ(state->functions, static_cast<int32_t>(Meta::SelectionEquipmentPopup::Functions::Equip));
    // The view never finishes it; the next show runs the step again.
    EXPECT_FALSE(
        RetentionLayer::Tutorials::API::IsFinishTutorial(RetentionLayer::TutorialsType::EquipEquipment));
    Open();
    EXPECT_EQ(overlay->runs.size(), 2u);
}

TEST_F(EquipmentTutorialTest, AnotherRunOnTheOverlayGoesFirstAndAFinishedTutorialRunsNothing) {
    Own(201);
    // Stands for another tutorial already on the overlay; the view's trigger has to wait for it.
    overlay->running = true;
    Open();
    EXPECT_TRUE(overlay->runs.empty());
    overlay->running = false;
    overlay->finish = true;
    // There is no second Open: the trigger left waiting by the first one starts its run once the
    // overlay is free.
    Step(12);
    EXPECT_EQ(overlay->runs.size(), 1u);

    RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::EquipEquipment);
    Open();
    // The count stays at the one earlier run, so this show added none.
    EXPECT_EQ(overlay->runs.size(), 1u);
}

}  // namespace
}  // namespace Game::Frontend::UI::View::Equipments

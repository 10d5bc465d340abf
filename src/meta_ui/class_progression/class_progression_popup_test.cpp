// The class progression popup through the real popup controller, with taps through the input system
// on the real SQLite save.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/tooltip_system.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/class_progression/container_claim_reward_element.h"
#include "meta_ui/class_progression/container_class_progression_reward.h"
#include "meta_ui/class_progression/container_unlock_elements.h"
#include "meta_ui/class_progression/testing/class_progression_fixture.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/popups/rows/rows_layout_readers.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"
#include "widgets/economy_tooltip.h"
#include "widgets/progress_bar.h"

namespace Game::Frontend::UI::Popup::ClassProgressionReward {
namespace {

using Collections::ContainerClaimRewardElement;
using LevelInfo = GameSystem::LevelInfo;

// Helpers shared by the tests below. They go through the popup that is on screen, so a test opens
// the popup first and then asks for cells or scrolls.
class ClassProgressionPopupTest : public Testing::ClassProgressionFixture {
protected:
    // Null both when step id has no cell at the moment and when its cell is of another kind, such
    // as an item or perk step. Tests therefore assert the result before using it.
    ContainerClaimRewardElement* ClaimCell(int32_t id) {
        return dynamic_cast<ContainerClaimRewardElement*>(CellOf(id));
    }
    // With no recorded popup state this gives an empty list, so a missing popup shows up as a
    // failed comparison instead of a null dereference.
    std::vector<Resource> ObtainedResources() {
        auto state = LastState<RetentionLayer::ObtainRewardPopup::State>(PopupIndex::ObtainReward);
        return state ? state->resources : std::vector<Resource>{};
    }
    // Brings the step's cell into view.
    void ScrollTo(int32_t id) {
        // The records stand in display order, highest step first, so a record's position is also
        // the scroller's data index: step 11 sits at index 1. The id must be on the track, because
        // a miss would give an index one past the end.
        const auto& records = Shown()->elementStates();
        const auto at =
            std::find_if(records.begin(), records.end(), [id](const auto& r) { return r->id == id; });
        Shown()->classProgressionReward->scroller->JumpToDataIndex(static_cast<int>(at - records.begin()));
        Step(4);
    }
    void Close() {
        // Hiding runs over several frames, so the task is held while the frames are stepped and
        // must have finished within 30 of them.
        auto hidden = popupController->HidePopupAsync(PopupIndex::ClassProgressionReward);
        Step(30);
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
};

TEST_F(ClassProgressionPopupTest, TheHeaderAtALevelAndAtTheMaximum) {
    // The bar shows the share of the current level, not of the total: 300 lies 50 into the 200
    // between 250 and 450, hence the fill of 0.25, while the text keeps the plain 300/450.
    ASSERT_NO_FATAL_FAILURE(OpenWith({3, 300, 450, 250, false}));
    auto* popup = Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textLevel->text(), "3");
    EXPECT_EQ(popup->progressBarExp->settings.valueTxt->text(), "300/450");
    EXPECT_FLOAT_EQ(popup->imageFill->fillAmount(), 0.25f);
    EXPECT_EQ(popup->textHeroType->text(), "Warrior");
    // The highest step tops the list.
    EXPECT_EQ(popup->elementStates().front()->id, 12);
    EXPECT_EQ(popup->elementStates().back()->id, 1);
    Close();

    // The popup pointer taken above is used again after this second opening, so the test also
    // relies on the controller reusing the same instance.
    ASSERT_NO_FATAL_FAILURE(OpenWith({12, 3900, 3900, 3250, true}));
    EXPECT_EQ(popup->textLevel->text(), "<size=62>MAX");
    EXPECT_FALSE(popup->progressBarExp->settings.valueTxt->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup->imageFill->fillAmount(), 1);
    // Every step reached: the list opens at its top, where the highest one is.
    EXPECT_NE(CellOf(12), nullptr);
    auto* scroller = popup->classProgressionReward->scroller;
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), scroller->GetCellTop(0));
}

TEST_F(ClassProgressionPopupTest, AClaimGrantsOnceStoresItAndShowsTheClaimedImage) {
    // This opening leaves step 1 claimable and step 3 still locked; the tests on claiming and on
    // locked steps both depend on it.
    ASSERT_NO_FATAL_FAILURE(Open(0));
    auto* cell = ClaimCell(1);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->buttonClaim->gameObject().activeInHierarchy());
    // The grant is measured against this balance, so the test does not depend on how much gold the
    // save starts with.
    const int32_t before = Gold();

    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&cell->buttonClaim->gameObject())));
    // One frame only: the grant must have happened, but the cell must not have redrawn yet, since
    // the second tap below needs the button still standing.
    Step(1);
    EXPECT_EQ(Gold(), before + 500);
    ASSERT_EQ(Recorded(PopupIndex::ObtainReward), 1u);
    EXPECT_EQ(ObtainedResources(),
              (std::vector<Resource>{Resource::Currency(RetentionLayer::CurrencyType::Gold, 500)}));
    // The button still stands until the cell redraws; a tap on it now grants nothing more.
    cell->OnClickClaim();
    EXPECT_EQ(Gold(), before + 500);
    EXPECT_EQ(Recorded(PopupIndex::ObtainReward), 1u);

    Step(2);
    EXPECT_FALSE(cell->buttonClaim->gameObject().activeSelf());
    EXPECT_TRUE(cell->imageClaimed->activeSelf());
    // The save keeps the id of the claimed step, not its position in the list, where step 1 comes
    // last.
    EXPECT_EQ(SavedClasses()["classes"][0]["claimRewardIndices"], nlohmann::json::array({1}));

    // Reopened: the claim is read back from the class record.
    Close();
    ASSERT_NO_FATAL_FAILURE(Open(0));
    // The track is rebuilt on every setup, so this flag now comes from the stored claims and not
    // from the record marked during the first opening.
    EXPECT_TRUE(Shown()->elementStates().back()->isClaimed);
    auto* again = ClaimCell(1);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->buttonClaim->gameObject().activeSelf());
    EXPECT_TRUE(again->imageClaimed->activeSelf());
}

TEST_F(ClassProgressionPopupTest, AStepNotYetReachedCannotBeClaimed) {
    ASSERT_NO_FATAL_FAILURE(Open(0));
    ScrollTo(3);
    auto* cell = ClaimCell(3);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->buttonClaim->gameObject().activeSelf());
    EXPECT_TRUE(cell->imageLock->activeSelf());
    // Even asked directly, the popup grants nothing for it.
    const int32_t before = Gold();
    // This bypasses the hidden button and reaches the popup's own check of the lock state.
    Shown()->OnClaimReward(3);
    Step(2);
    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(Recorded(PopupIndex::ObtainReward), 0u);
}

TEST_F(ClassProgressionPopupTest, ItemAndPerkIconsOpenTheInformationPopup) {
    ASSERT_NO_FATAL_FAILURE(Open(3900));
    struct Case {
        int32_t step;
        const char* grid;
    };
    // The recorded count grows over the whole test, so each round expects one more than the last.
    // The final value is compared again below to show that the recipe taps opened nothing.
    size_t opened = 0;
    for (const Case c : {Case{2, "item"}, Case{6, "perk"}}) {
        SCOPED_TRACE(c.grid);
        ScrollTo(c.step);
        auto* cell = CellOf(c.step);
        ASSERT_NE(cell, nullptr);
        platform::GameObject* icon = nullptr;
        // A cell is of one kind, so at most one of the two casts succeeds. If neither does, the
        // icon stays null and the assertion below names the step's grid through the trace.
        if (auto* items = dynamic_cast<Collections::ContainerUnlockItem*>(cell))
            icon = &items->elements.front()->gameObject();
        if (auto* perks = dynamic_cast<Collections::ContainerUnlockPerk*>(cell))
            icon = &perks->elements.front()->gameObject();
        ASSERT_NE(icon, nullptr);
        TapNode(*icon, 10);
        EXPECT_EQ(Recorded(PopupIndex::ItemInformation), ++opened);
        auto hidden = popupController->HidePopupAsync(PopupIndex::ItemInformation);
        Step(10);
    }

    // Step 11's first recipe crafts by material and rarity: its icon has no item to open.
    ScrollTo(11);
    auto* recipes = dynamic_cast<Collections::ContainerUnlockRecipe*>(CellOf(11));
    ASSERT_NE(recipes, nullptr);
    // Both recipes keep their slot even though the first has no item, so the slot index still
    // matches the recipe's position in the step.
    ASSERT_EQ(recipes->elements.size(), 2u);
    EXPECT_EQ(
        *Shown()->elementStates()[1]->resources,
        (std::vector<Resource>{Resource::ItemWithConfigId(-1, 1), Resource::ItemWithConfigId(1069, 1)}));
    // The first slot stays empty; the second shows recipe 7's item, without rank stars.
    EXPECT_FALSE(recipes->elements[0]->gameObject().activeSelf());
    EXPECT_TRUE(recipes->elements[1]->gameObject().activeSelf());
    EXPECT_EQ(recipes->elements[1]->state().ConfigId(), Id(1069));
    EXPECT_FALSE(recipes->elements[1]->state().IsShowRanking());
    // Capturing starts before the taps, so that an error or exception logged while handling them
    // is caught by the checks at the end.
    platform::ConsoleCapture console;
    TapNode(*recipes->contentRect->gameObject().GetChild(0), 10);
    // The tap goes to the slot's place on screen, where the icon is inactive; this call reaches
    // the handler itself with the id -1, which must be ignored as well.
    recipes->OnClickItemIcon(0, Id(-1), 1);
    Step(10);
    EXPECT_EQ(Recorded(PopupIndex::ItemInformation), opened);
    EXPECT_TRUE(console.Texts(platform::ConsoleLevel::Exception).empty());
    EXPECT_TRUE(console.Texts(platform::ConsoleLevel::Error).empty());
}

TEST_F(ClassProgressionPopupTest, ScrollingClosesAResourceTooltip) {
    using Quendar::Core::Utils::GlobalTooltipController;
    using Quendar::Core::Utils::TooltipSystem;
    // The readers are registered before the tooltip layer is instantiated, and the tooltip system
    // is initialised only once that layer exists.
    RunUI::RegisterRowsLayoutReaders();
    RunUI::RegisterTooltipsLayoutReaders();
    platform::GameObject* layer = platform::LayoutLoader::Instantiate("layouts/tooltip_layer", canvasObject);
    ASSERT_TRUE(TooltipSystem::Instance()->InitializeAsync({}).IsCompletedSuccessfully());
    auto* tooltip =
        dynamic_cast<::Game::Widgets::EconomyTooltip*>(TooltipSystem::Instance()->economyTooltip());
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NO_FATAL_FAILURE(Open(0));
    auto* cell = ClaimCell(1);
    ASSERT_NE(cell, nullptr);
    // A tap on the step's gold opens its tooltip at the widget.
    TapNode(cell->elements.front()->gameObject(), 10);
    ASSERT_TRUE(tooltip->rectContent->gameObject().activeSelf());
    // The cast matters: the element is compared as its tooltip interface, the type under which the
    // controller holds the processor that owns the open tooltip.
    ASSERT_EQ(GlobalTooltipController::tooltipProcessor(),
              static_cast<Quendar::Core::Utils::ITooltipProcessor*>(cell->elements.front()));
    auto* listRect = platform::AsRect(&Shown()->classProgressionReward->gameObject());
    const auto centre = platform::ScriptedPointer::CenterOf(*listRect);
    // The drag starts at the centre of the list and ends 300 units away vertically, so it is taken
    // as a scroll and not as another tap on the gold.
    pointer.Drag(centre, {centre.x, centre.y - 300});
    Step(2);
    EXPECT_FALSE(tooltip->rectContent->gameObject().activeSelf());
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
    Step(30);
    // The layer was created by this test and not by the popup, so the test removes it and runs one
    // more frame afterwards.
    platform::GameObject::Destroy(layer);
    Step();
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup::ClassProgressionReward

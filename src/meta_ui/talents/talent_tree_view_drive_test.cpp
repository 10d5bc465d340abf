// The talent view reached through the footer's tab on the shipped navigation root, the real view
// controller, toast, tooltip controller and tutorial overlay, driven by taps through the input
// system; the talent and wallet records on the real SQLite save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/global_tooltip_controller.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/talents/testing/talents_fixture.h"
#include "platform/console.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/tutorials_controller.h"
#include "tutorial/overlay/tutorials_controller.h"

namespace Game::Frontend::UI::View::TalentTrees {
namespace {

using Quendar::Core::Utils::GlobalTooltipController;
using RetentionLayer::TalentType;
using RetentionLayer::TutorialsType;
using Talents = RetentionLayer::Talents::API;
using Tutorials = RetentionLayer::Tutorials::API;
using ToolTips::TalentTreeToolTipType;

// The unlock tutorial is marked finished before a test opens the view, so no overlay step covers
// the icons and taps reach them directly. The fixture's own SetUp has to run first, because it
// puts the home, the ports and the overlay in place.
class TalentTreeViewTest : public Testing::TalentTreeFixture {
protected:
    void SetUp() override {
        TalentTreeFixture::SetUp();
        Tutorials::FinishTutorial(TutorialsType::UnlockTalent);
    }
    // Account level 4 with the first two cores unlocked: level 3's core and perk 1 are next.
    void ReachLevelThree() {
        // Tests use level indices from 0 and talent ids from 1, so after this helper index 2, id
        // 3, is the first core that can still be bought.
        RetentionLayer::Experiences::API::CheatLevel(4);
        ASSERT_FALSE(Talents::ForceUnlockFreeTalent(TalentType::Core, 1).IsErr());
        ASSERT_FALSE(Talents::ForceUnlockFreeTalent(TalentType::Core, 2).IsErr());
    }
    // Row gives null for a level the list does not show at the moment, and this helper does not
    // check for it, so the row must be on screen.
    platform::RectTransform& IconRect(int32_t level) { return *Row(level)->statIconElement->RectTransform(); }
    platform::Vector3 TooltipAt() { return Shown()->talentTreeTooltipElement->transform().position(); }
};

TEST_F(TalentTreeViewTest, ATapOpensTheTooltipBesideTheIconAndASecondTapOnItClosesIt) {
    ReachLevelThree();
    OpenTalentTree();
    auto* view = Shown();
    // Index 2 is asked for and id 3 comes back as the selected id, since ids run one ahead of
    // indices.
    TapCore(2, 10);
    ASSERT_TRUE(TooltipShown());
    EXPECT_EQ(view->selectedId(), 3);
    EXPECT_EQ(view->selectedIndex(), 2);
    EXPECT_EQ(view->selectedType(), TalentType::Core);
    EXPECT_EQ(view->toolTipType(), TalentTreeToolTipType::Stat);
    EXPECT_EQ(view->selectedTalentTreeElement(), Row(2)->statIconElement);
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), Row(2)->statIconElement);
    EXPECT_TRUE(view->talentTreeTooltipElement->btnUnlock->gameObject().activeSelf());
    // The position is read while the tooltip is open, and the tooltip's x must lie 5 units left of
    // it.
    const auto icon = IconRect(2).position();
    EXPECT_FLOAT_EQ(TooltipAt().x, icon.x - 5);
    // Half the icon's height plus half the tooltip's height is the distance between their centres
    // at which the two edges just touch.
    const float h = (IconRect(2).rect().height + view->talentTreeTooltipElement->Height) / 2;
    // The dividing line is at two thirds of the viewport height. The height depends on the layout
    // here, so the expected side is worked out instead of fixed; the next test pins it with set
    // numbers.
    const bool below = view->containerTalentTree->scroller->ViewportHeight() / 1.5 < icon.y;
    EXPECT_FLOAT_EQ(TooltipAt().y, below ? icon.y - h : icon.y + h);

    // The second tap must clear the view's selection and the global controller's processor
    // together, or one of them would still count the tooltip as open.
    TapCore(2, 10);
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(view->selectedTalentTreeElement(), nullptr);
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
    EXPECT_FALSE(Row(2)->statIconElement->selectionCircle->gameObject().activeSelf());
}

TEST_F(TalentTreeViewTest, TheTooltipOpensBelowIconsHighOnTheViewportAndAboveTheOthers) {
    ReachLevelThree();
    OpenTalentTree();
    auto* view = Shown();
    // A viewport 1200 high: the line lies at 800.
    auto* listRect = platform::AsRect(&view->containerTalentTree->gameObject());
    // The list grows by exactly what the viewport lacks. With a viewport of 1000, for instance,
    // the list gets 200 more; the assertion after the step confirms that the viewport followed one
    // for one.
    listRect->SetSizeDelta(
        {listRect->sizeDelta().x,
         listRect->sizeDelta().y + 1200 - view->containerTalentTree->scroller->ViewportHeight()});
    Step(1);
    ASSERT_FLOAT_EQ(view->containerTalentTree->scroller->ViewportHeight(), 1200);
    auto* probe = platform::AsRect(platform::CreateUiObject("Probe", canvasObject));
    probe->SetSizeDelta({100, 120});
    // One state for core id 3 serves all the cases, so only the probe's position changes between
    // them.
    auto state = view->SetupCoreTalentTooltipState(3);
    struct Case {
        float y;
        bool below;
    };
    // The comparison is strict: 800.5 is over the line and puts the tooltip below, while exactly
    // 800 counts as not over it and puts the tooltip above.
    for (const Case& c : {Case{1500, true}, Case{800.5f, true}, Case{800, false}, Case{300, false}}) {
        probe->SetPosition({400, c.y, 0});
        (void)view->SetupTooltipAsync(probe, state, {});
        // The setup's task is dropped, so these frames are what gives the tooltip time to be
        // placed before it is measured.
        Step(2);
        // The probe is 120 high, so a tooltip of height 200 would be centred 160 away: at 1340 for
        // the case at 1500, and at 460 for the case at 300.
        const float h = (120 + view->talentTreeTooltipElement->Height) / 2;
        EXPECT_FLOAT_EQ(TooltipAt().y, c.below ? c.y - h : c.y + h) << c.y;
        EXPECT_FLOAT_EQ(TooltipAt().x, 395) << c.y;
    }
}

TEST_F(TalentTreeViewTest, AnotherIconMovesTheTooltipAndAPressOutsideOrAScrollClosesIt) {
    ReachLevelThree();
    OpenTalentTree();
    auto* view = Shown();
    TapCore(2, 10);
    ASSERT_TRUE(TooltipShown());
    // Tapping another icon while the tooltip is open moves the selection over in one tap. The old
    // icon must lose its selection circle, or two icons would look selected.
    TapPerk(2, 10);
    ASSERT_TRUE(TooltipShown());
    EXPECT_EQ(view->selectedType(), TalentType::Perk);
    EXPECT_EQ(view->toolTipType(), TalentTreeToolTipType::Perk);
    EXPECT_EQ(view->selectedTalentTreeElement(), Row(2)->perkIconElement);
    EXPECT_FALSE(Row(2)->statIconElement->selectionCircle->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(TooltipAt().x, Row(2)->perkIconElement->RectTransform()->position().x - 5);
    // A press inside the tooltip keeps it; one on the title bar closes it.
    TapNode(view->talentTreeTooltipElement->title->gameObject(), 5);
    EXPECT_TRUE(TooltipShown());
    TapNode(*view->gameObject().FindChild("Title"), 5);
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(view->selectedTalentTreeElement(), nullptr);

    TapCore(2, 10);
    ASSERT_TRUE(TooltipShown());
    // A drag on the list beside the tooltip.
    auto& scroller = *view->containerTalentTree->scroller;
    // The position is kept to prove that the list really scrolled; a closed tooltip alone could
    // also come from a mere press outside it.
    const float before = scroller.ScrollPosition();
    const auto centre =
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&view->containerTalentTree->gameObject()));
    // Only x leaves the list's centre, so the drag starts on the list but clear of the tooltip,
    // where a press would keep it open.
    const platform::Vector2 at{1000, centre.y};
    pointer.Drag(at, {at.x, at.y - 300}, 6);
    Step(30);
    EXPECT_NE(scroller.ScrollPosition(), before);
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(view->selectedTalentTreeElement(), nullptr);
}

TEST_F(TalentTreeViewTest, ARowHalfUnderTheTopEdgeScrollsIntoViewBeforeItsTooltipOpens) {
    ReachLevelThree();
    OpenTalentTree();
    auto* view = Shown();
    auto& list = *view->containerTalentTree;
    auto& scroller = *list.scroller;
    // The row of level index 10 with two thirds of it above the viewport.
    const int p = list.Count() - 1 - 10;
    // The list holds the levels in reverse, so with 30 rows level index 10 is at position 19.
    // Adding 180 to its top puts that much of the row above the viewport's edge.
    scroller.SetScrollPosition(scroller.GetCellTop(p) + 180);
    Step(2);
    ASSERT_NE(Row(10), nullptr);
    const float before = scroller.ScrollPosition();
    // The click handler is called directly with id 11 and index 10, so the test does not depend on
    // the pointer reaching an icon near the edge.
    view->containerTalentTree->OnCoreTalentClick(11, 10, Row(10), Row(10)->statIconElement);
    Step(1);
    EXPECT_FALSE(TooltipShown());
    Step(6);  // 0.1 s: moving, no tooltip yet
    EXPECT_LT(scroller.ScrollPosition(), before);
    EXPECT_FALSE(TooltipShown());
    Step(12);
    // The scroll ends with the row's top 275 below the viewport's edge. From 180 above it, that is
    // a move of 455, and only after it may the tooltip show.
    EXPECT_FLOAT_EQ(scroller.ScrollPosition(), scroller.GetCellTop(p) - 275);
    EXPECT_TRUE(TooltipShown());
    EXPECT_EQ(view->selectedTalentTreeElement(), Row(10)->statIconElement);
}

TEST_F(TalentTreeViewTest, AnUnlockWithoutGoldShowsTheFacadesMessageAndKeepsTheTooltipOpen) {
    ReachLevelThree();
    // 100 is less than the price of core 3, which is 300 as the next test's wallet shows.
    SetGold(100);
    OpenTalentTree();
    TapCore(2, 10);
    TapUnlock(5);
    EXPECT_EQ(ToastText(), "Not enough resources to unlock talent");
    EXPECT_TRUE(TooltipShown());
    // A refused unlock must leave both the talent and the wallet as they were.
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 3), LockState::CanBeUnlocked);
    EXPECT_EQ(Gold(), 100);
}

TEST_F(TalentTreeViewTest, AnUnlockSpendsTheGoldPlaysTheParticleAtTheIconAndUpdatesTheRows) {
    ReachLevelThree();
    SetGold(1000);
    OpenTalentTree();
    auto* view = Shown();
    TapCore(2, 10);
    // The icon's position is taken before the unlock, because the unlock clears the selection; the
    // particle must land on this exact spot.
    const auto icon = IconRect(2).position();
    TapUnlock(10);
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 3), LockState::Unlocked);
    // Core 3 costs 300, so 1000 becomes 700.
    EXPECT_EQ(Gold(), 700);
    const auto saved = SavedTalents();
    // The save lists talent ids, not level indices, and includes the two unlocked by
    // ReachLevelThree.
    EXPECT_EQ(saved["unlockedCoreTalentIndices"], (nlohmann::json{1, 2, 3}));
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(view->selectedTalentTreeElement(), nullptr);
    EXPECT_EQ(view->coreUIParticle->transform().position().x, icon.x);
    EXPECT_EQ(view->coreUIParticle->transform().position().y, icon.y);
    // The row shows the unlock, the next level its notice, perk 1 its new state.
    EXPECT_TRUE(Row(2)->statIconElement->border->gameObject().activeSelf());
    // Core 4 opens up because core 3 is now unlocked and the account level is already 4.
    EXPECT_EQ(Row(3)->TalentState.coreTalent.lockState, LockState::CanBeUnlocked);
    EXPECT_TRUE(Row(3)->statIconElement->notice->gameObject().activeSelf());
    EXPECT_EQ(Row(0)->TalentState.perkTalent.lockState, LockState::CanBeUnlocked);
    // The view's state runs from level 1 upwards, so index 2 is level 3, without the reversal that
    // the list's rows need.
    EXPECT_EQ(view->state().talentByLevels[2].coreTalent.lockState, LockState::Unlocked);
}

TEST_F(TalentTreeViewTest, HidingForgetsTheSelectionKindSoALaterUnlockTapOnlyClosesTheTooltip) {
    ReachLevelThree();
    SetGold(1000);
    OpenTalentTree();
    auto* view = Shown();
    TapCore(2, 10);
    (void)view->HideAsync({});
    // Hiding resets the kind and the index but leaves the id and the open tooltip, so the id alone
    // does not tell whether a selection is live.
    EXPECT_EQ(view->selectedType(), TalentType::None);
    EXPECT_EQ(view->selectedIndex(), -1);
    EXPECT_TRUE(TooltipShown());
    EXPECT_EQ(view->selectedId(), 3);
    // With the kind at None the handler has nothing to unlock: it closes the tooltip and leaves
    // talent and gold untouched.
    view->OnClickUnlock();
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 3), LockState::CanBeUnlocked);
    EXPECT_EQ(Gold(), 1000);
    EXPECT_THROW(view->PlayUIParticle(TalentType::None), platform::Exception);
}

// Here the tutorial is left unfinished, so opening the view starts its overlay steps.
class TalentTutorialTest : public Testing::TalentTreeFixture {
protected:
    bool Running() { return overlay->IsRunning(); }
};

TEST_F(TalentTutorialTest, AFinishedTutorialRunsNoStep) {
    Tutorials::FinishTutorial(TutorialsType::UnlockTalent);
    OpenTalentTree();
    Step(10);
    EXPECT_FALSE(Running());
}

TEST_F(TalentTutorialTest, TheFullRunUnlocksTwoCoresForFreeAndLeadsToTheCampaign) {
    SetGold(1000);
    OpenTalentTree();
    auto* view = Shown();
    Step(5);
    ASSERT_TRUE(Running());
    // Step 1: the first core icon; the tooltip then says "Free" and no processor holds it.
    TapOverlay(30);
    ASSERT_TRUE(TooltipShown());
    EXPECT_EQ(view->selectedId(), 1);
    EXPECT_EQ(view->talentTreeTooltipElement->currencyElement->settings.textValue->text(),
              "<color=#FFFCDC>Free</color>");
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
    // Step 2: the unlock button.
    TapOverlay(30);
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 1), LockState::Unlocked);
    EXPECT_FALSE(TooltipShown());
    EXPECT_EQ(view->toolTipType(), TalentTreeToolTipType::None);
    // Steps 3 and 4: the next level.
    TapOverlay(30);
    EXPECT_EQ(view->selectedId(), 2);
    TapOverlay(30);
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 2), LockState::Unlocked);
    // Both cores are saved by now, yet the tutorial counts as finished only after its last step. A
    // run cut short between them therefore starts again.
    EXPECT_FALSE(Tutorials::IsFinishTutorial(TutorialsType::UnlockTalent));
    // Step 5: the campaign tab.
    TapOverlay(30);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(Tutorials::IsFinishTutorial(TutorialsType::UnlockTalent));
    // The fixture clears this list before it opens the talent tab and never records that tab, so
    // the campaign must be the only entry.
    EXPECT_EQ(opened, std::vector<MainMenuFooterType>{MainMenuFooterType::Campaign});
    EXPECT_EQ(SavedTalents()["unlockedCoreTalentIndices"], (nlohmann::json{1, 2}));
    // The free unlock still takes the price from the wallet.
    EXPECT_EQ(Gold(), 400);
}

TEST_F(TalentTutorialTest, AnotherRunningTutorialGoesFirst) {
    GameSystem::ITutorialsController::State other;
    // The other tutorial has a single step with a fixed screen area, so one tap on the overlay
    // ends it.
    other.providers.push_back(GameSystem::TutorialProvider::Normal(
        0,
        [] {
            return GameSystem::FocusTarget::FromScreenRect({100, 100, 200, 200});
        },
        GameSystem::CursorPreset::PressDown));
    auto first = overlay->RunAsync(other, {});
    Step(2);
    // The view is opened without the footer tap, since the running overlay lies over the footer.
    OpenTalentTree(false);
    Step(10);
    // An id of -1 shows that the talent tutorial is still waiting and has selected no core.
    EXPECT_EQ(Shown()->selectedId(), -1);
    TapOverlay(30);  // ends the other tutorial
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    Step(5);
    ASSERT_TRUE(Running());
    TapOverlay(30);
    EXPECT_EQ(Shown()->selectedId(), 1);
}

TEST_F(TalentTutorialTest, AnInterruptedRunStartsAgainAtTheFirstLockedCore) {
    // Core 1 is unlocked beforehand, as an interrupted run would leave it, so the first step must
    // pick id 2 at index 1.
    ASSERT_FALSE(Talents::ForceUnlockFreeTalent(TalentType::Core, 1).IsErr());
    OpenTalentTree();
    Step(5);
    ASSERT_TRUE(Running());
    TapOverlay(30);
    EXPECT_EQ(Shown()->selectedId(), 2);
    EXPECT_EQ(Shown()->selectedIndex(), 1);
}

TEST_F(TalentTutorialTest, AFocusRowOffScreenEndsTheOverlayWithTheLevelNamed) {
    OpenTalentTree();
    Step(5);
    ASSERT_TRUE(Running());
    TapOverlay(30);
    // The top of the tree: the rows of levels 1 and 2 are gone when step 3 looks for level 2's.
    Shown()->containerTalentTree->scroller->SetScrollPosition(0);
    Step(2);
    // Capture starts just before the tap that makes the step fail, so exactly one exception is
    // expected in it.
    platform::ConsoleCapture capture;
    // This tap is step 2, the unlock of core 1. It goes through and is kept; the failure comes
    // afterwards, when step 3 looks for its row.
    TapOverlay(30);
    EXPECT_EQ(Talents::GetTalentLockState(TalentType::Core, 1), LockState::Unlocked);
    EXPECT_FALSE(Running());
    const auto failures = capture.Texts(platform::ConsoleLevel::Exception);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("The talent row of level 2 is not on screen"), std::string::npos)
        << failures[0];
    EXPECT_FALSE(Tutorials::IsFinishTutorial(TutorialsType::UnlockTalent));
}

}  // namespace
}  // namespace Game::Frontend::UI::View::TalentTrees

// The class view as the player reaches it: the equipment tab's class button on the real view and
// popup controllers, taps through the pointer, the class record on SQLite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta_ui/home/class_view/class_view.h"
#include "meta_ui/home/class_view/testing/class_view_fixture.h"
#include "platform/console.h"
#include "platform/ui/image.h"
#include "run/services/class_operations.h"
#include "run/services/ports/class_progression_reward_popup_state.h"

namespace Game::MetaUI::Home {
namespace {

using GameSystem::PopupIndex;
using GameSystem::ViewIndex;
using Quendar::Core::Utils::GlobalTooltipController;

// Runs the class screen inside the whole menu: the fixture opens it through the equipment tab,
// named nodes are tapped, Step lets async work and tweens move on, and the checks read the live
// view, the class API and the saved record. The class API and the save are the shared state, so a
// test unlocks classes or stores a choice before the step that depends on it. Shown() gives the
// view in use. A press on a claw slot needs both the click and the end of the press, which TapClaw
// sends in that order.
class ClassViewDriveTest : public Testing::ClassViewFixture {
protected:
    // Reads the marker through the node named after the class id, so the answer does not depend on
    // where the class stands in the row.
    bool Highlighted(int32_t classId) {
        return ViewNode("class_" + std::to_string(classId))
            .FindChild("Button")
            ->FindChild("Selection")
            ->activeSelf();
    }
    // Takes the strip's states, not its visible slots, as (claw id, count) pairs in strip order; a
    // claw the class has twice is one pair with count 2.
    std::vector<std::pair<int32_t, int32_t>> Claws() {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& s : Shown()->containerClaw->clawElementStates())
            out.emplace_back(s.clawId, s.clawNumber);
        return out;
    }
    std::string HeroName() { return Text(Shown()->containerHeroInfo->textClassName); }
    // The press the input system reports when a press ends at `point`.
    static void Release(platform::Vector2 point) { Quendar::Core::GInputManager::OnPressed().Invoke(point); }
    static platform::Vector2 CentreOf(platform::GameObject& node) {
        return platform::ScriptedPointer::CenterOf(*platform::AsRect(&node));
    }
    // A tap on a claw slot as the game sees it: the click, then the press's end.
    void TapClaw(int i) {
        auto& slot = ViewNode("claw_" + std::to_string(i));
        // The click comes first and opens or closes the panel. The release that follows lies on
        // the same slot, so it does not count as a press outside and leaves the click's result
        // standing.
        TapClass("claw_" + std::to_string(i), 2);
        Release(CentreOf(slot));
        // Long enough for the panel's fade or growth to end, so callers read a settled panel.
        Step(30);
    }
};

TEST_F(ClassViewDriveTest, OpeningHighlightsTheStoredClassAndFillsTheScreenForIt) {
    Classes::UnlockClass(2);
    // Stored before the screen opens, because set-up starts from the stored class.
    ASSERT_FALSE(Classes::SelectClass(2).IsErr());
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    ClassView& view = *Shown();
    EXPECT_EQ(view.selectedClassId(), 2);
    // A row position counted from 0, unlike the id above: class 2 stands second, so 1.
    EXPECT_EQ(view.containerAvailable->selectedIndex(), 1);
    EXPECT_TRUE(Highlighted(2));
    EXPECT_FALSE(Highlighted(1));
    EXPECT_EQ(HeroName(), "Rogue");
    EXPECT_EQ(Text(view.containerHeroInfo->textLv), "1");
    // Three claws make two entries, claw 1 twice and claw 3 once, hence the x2 on the first slot.
    EXPECT_EQ(Claws(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {3, 1}}));
    EXPECT_EQ(Text(view.containerClaw->clawElements[0]->textIcon), "x2");
    EXPECT_TRUE(IsOn(ClassToggleType::Items));
    EXPECT_TRUE(view.containerItem->gameObject().activeSelf());
    EXPECT_FALSE(view.containerPerk->gameObject().activeSelf());
    EXPECT_FALSE(view.containerItem->States().empty());
    EXPECT_EQ(view.containerItem->state().classId, 2);
    EXPECT_EQ(view.containerNotis->watchedClassId(), 2);
    // Of the chrome only the currencies stay.
    EXPECT_FALSE(menu->footer->gameObject().activeSelf());
    // A locked class is still listed, with its lock and grey tone.
    auto& locked = ViewNode("class_3");
    EXPECT_TRUE(locked.FindChild("Button")->FindChild("Lock")->activeSelf());
    EXPECT_FALSE(ViewNode("class_2").FindChild("Button")->FindChild("Lock")->activeSelf());
}

TEST_F(ClassViewDriveTest, AnotherClassRefillsTheScreenAndReopensItemsEvenFromPerks) {
    Classes::UnlockClass(3);
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    ClassView& view = *Shown();
    TapClass("toggle_Perks");
    EXPECT_TRUE(IsOn(ClassToggleType::Perks));
    EXPECT_FALSE(IsOn(ClassToggleType::Items));
    EXPECT_TRUE(view.containerPerk->gameObject().activeSelf());
    EXPECT_FALSE(view.containerPerk->States().empty());
    // The open tab takes no taps, and the highlighted class does nothing.
    TapClass("toggle_Perks");
    EXPECT_TRUE(IsOn(ClassToggleType::Perks));
    // Class 1 is the highlighted one. A refill would reopen Items, so Perks staying on shows that
    // the tap did nothing.
    TapClass("class_1");
    EXPECT_TRUE(IsOn(ClassToggleType::Perks));
    EXPECT_EQ(HeroName(), "Warrior");

    TapClass("class_3");
    EXPECT_EQ(view.selectedClassId(), 3);
    EXPECT_TRUE(Highlighted(3));
    EXPECT_FALSE(Highlighted(1));
    EXPECT_EQ(HeroName(), "Mage");
    EXPECT_EQ(Claws(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 1}}));
    EXPECT_TRUE(IsOn(ClassToggleType::Items));
    EXPECT_FALSE(IsOn(ClassToggleType::Perks));
    EXPECT_TRUE(view.containerItem->gameObject().activeSelf());
    EXPECT_FALSE(view.containerPerk->gameObject().activeSelf());
    EXPECT_EQ(view.containerItem->state().classId, 3);
    // The dot's watch has to move with the class; left on class 1 it would report the wrong
    // class's level-up.
    EXPECT_EQ(view.containerNotis->watchedClassId(), 3);
    // Nothing is stored until Select.
    EXPECT_EQ(Classes::GetSelectedClassId(), 1);
}

TEST_F(ClassViewDriveTest, TheListsOfATappedClassCarryThatClasssLevel) {
    Classes::UnlockClass(3);
    Classes::AddClassXp(3, 500);
    // Worked out from the 500 xp by the class operations, not written as a number, so the test
    // still holds when the level table changes.
    const int32_t level = GameSystem::Operations::ClassOperations::GetClassCurrentLevel(3).level;
    // At level 1 the mage would equal the warrior, and the checks below could not tell whose level
    // the lists carry.
    ASSERT_GT(level, 1);
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    ClassView& view = *Shown();
    EXPECT_EQ(view.containerItem->state().classLevel, 1);
    // The Items tab refills as the class is tapped: with the mage's level, not the warrior's.
    TapClass("class_3");
    EXPECT_EQ(view.containerItem->state().classId, 3);
    EXPECT_EQ(view.containerItem->state().classLevel, level);
    EXPECT_EQ(Text(view.containerHeroInfo->textLv), std::to_string(level));
    // The perk list has a state of its own, filled apart from the item list, so the level is
    // checked there as well.
    TapClass("toggle_Perks");
    EXPECT_EQ(view.containerPerk->state().classLevel, level);
}

TEST_F(ClassViewDriveTest, ALockedClassToastsAndNothingMoves) {
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    ClassView& view = *Shown();
    TapClass("class_3", 2);
    EXPECT_EQ(ToastText(), "Class not unlocked");
    // The wait goes on after the toast so that a class change arriving late would still be caught
    // below.
    Step(60);
    EXPECT_EQ(view.selectedClassId(), 1);
    EXPECT_EQ(view.containerAvailable->selectedIndex(), 0);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(3));
    EXPECT_EQ(HeroName(), "Warrior");
    EXPECT_EQ(view.containerItem->state().classId, 1);
}

TEST_F(ClassViewDriveTest, BackBringsTheWholeChromeAndTheEquipmentTabAndDropsTheChoice) {
    Classes::UnlockClass(2);
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    TapClass("class_2");
    EXPECT_EQ(Shown()->selectedClassId(), 2);
    TapClass("btn_back", 60);
    EXPECT_TRUE(viewController->IsSameView(ViewIndex::Equipment));
    EXPECT_TRUE(menu->footer->gameObject().activeSelf());
    EXPECT_TRUE(menu->header->gameObject().activeSelf());
    EXPECT_TRUE(TabToggle(MainMenuFooterType::Equipment).isActive());

    TapEquipment("btn_class");
    Step(60);
    ASSERT_TRUE(viewController->IsSameView(ViewIndex::Class));
    // Set-up starts again from the stored class, 1; the tapped class 2 lived only in the view.
    EXPECT_EQ(Shown()->selectedClassId(), 1);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(2));
    EXPECT_EQ(HeroName(), "Warrior");
    EXPECT_EQ(Classes::GetSelectedClassId(), 1);
}

TEST_F(ClassViewDriveTest, ClawSlotsOpenCloseAndMoveTheOnePanel) {
    Classes::UnlockClass(2);
    ASSERT_FALSE(Classes::SelectClass(2).IsErr());
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    ClassView& view = *Shown();
    ContainerClawInfo& panel = *view.containerClawInfo;
    ClawElement* first = view.containerClaw->clawElements[0];
    ClawElement* second = view.containerClaw->clawElements[1];
    EXPECT_FALSE(panel.IsShown());

    // The same slot twice: open, then faded out and hidden.
    TapClaw(0);
    EXPECT_TRUE(panel.IsShown());
    // The tooltip controller holds the open slot as its processor; null means that no slot is
    // open. Comparing pointers shows which slot owns the one shared panel.
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), first);
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 1);
    EXPECT_EQ(panel.state().clawId, 1);
    TapClaw(0);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);

    // A press outside the open slot closes it.
    TapClaw(0);
    ASSERT_TRUE(panel.IsShown());
    Release(CentreOf(ViewNode("Title")));
    Step(30);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);

    // A second slot moves the panel to itself and grows it again.
    TapClaw(0);
    auto& slot = ViewNode("claw_1");
    Release(CentreOf(slot));  // the press ends on the other slot: outside the open one
    TapClass("claw_1", 2);
    Release(CentreOf(slot));
    // Only two steps: the panel already belongs to the second slot but is still growing, which the
    // width check below relies on. The 30 steps after it bring the full width.
    Step(2);
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), second);
    EXPECT_EQ(panel.state().clawId, 3);
    EXPECT_EQ(panel.state().position.x, second->content->position().x);
    EXPECT_LT(panel.rectContent->rect().width, ContainerClawInfo::MAX_CONTAINER_WIDTH);
    Step(30);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FLOAT_EQ(panel.rectContent->rect().width, ContainerClawInfo::MAX_CONTAINER_WIDTH);
}

TEST_F(ClassViewDriveTest, HeroInfoOpensTheRewardsAndPutsTheDotOutAtOnce) {
    // Raised before the screen opens, so the dot is lit from the start and its going out can be
    // seen.
    SetLevelUpFlag(1, true);
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    auto* dot = Shown()->containerNotis->imageNotiClass;
    EXPECT_TRUE(dot->gameObject().activeSelf());
    TapClass("btn_hero_info", 2);
    // Out at once, before the popup has even loaded.
    EXPECT_FALSE(dot->gameObject().activeSelf());
    Step(30);
    ASSERT_EQ(Recorded(PopupIndex::ClassProgressionReward), 1u);
    auto state = LastState<GameSystem::ClassProgressionRewardPopupState>(PopupIndex::ClassProgressionReward);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->classId, 1);
    // Out while the popup still stands.
    EXPECT_FALSE(dot->gameObject().activeSelf());
    const auto stack = Stack();
    EXPECT_NE(std::find(stack.begin(), stack.end(), PopupIndex::ClassProgressionReward), stack.end());
    // The saved flags are searched as text, so this demands that no class at all still has one
    // set, not just class 1.
    EXPECT_FALSE(SavedClasses()["leveledClasses"].dump().find("true") != std::string::npos);
}

TEST_F(ClassViewDriveTest, SelectStoresTheShownClassOnTheSaveFile) {
    Classes::UnlockClass(2);
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    TapClass("class_2");
    // The tap alone leaves the saved record at class 1; the Select button is what writes it. Both
    // the record and the API are read afterwards, since one could change without the other.
    EXPECT_EQ(SavedClasses()["selectedClassId"], 1);
    TapClass("btn_select", 2);
    EXPECT_EQ(SavedClasses()["selectedClassId"], 2);
    EXPECT_EQ(Classes::GetSelectedClassId(), 2);
}

TEST_F(ClassViewDriveTest, TheDotFollowsOnlyTheClassShownLast) {
    Classes::UnlockClass(2);
    ASSERT_NO_FATAL_FAILURE(OpenClassView());
    auto* dot = Shown()->containerNotis->imageNotiClass;
    SetLevelUpFlag(1, true);
    EXPECT_TRUE(dot->gameObject().activeSelf());
    TapClass("class_2");
    EXPECT_FALSE(dot->gameObject().activeSelf());
    // Class 1's flag is already up, so it is lowered and raised again to make a fresh change; a
    // watch still held on class 1 would light the dot here.
    SetLevelUpFlag(1, false);
    SetLevelUpFlag(1, true);
    EXPECT_FALSE(dot->gameObject().activeSelf());
    SetLevelUpFlag(2, true);
    EXPECT_TRUE(dot->gameObject().activeSelf());
    // Leaving ends the watch.
    TapClass("btn_back", 60);
    EXPECT_FALSE(Shown()->containerNotis->IsSubscribed());
}

TEST_F(ClassViewDriveTest, AStoredClassMissingFromTheListFailsTheSetUpAndChangesNothing) {
    // Written straight into the data, past SelectClass, to store an id that is not in the class
    // list.
    Classes::GetData()->selectedClassId = 9;
    Classes::Save();
    // Taken after Save, so it already holds id 9: the last check demands that the failed set-up
    // neither repairs nor rewrites the record.
    const auto before = SavedRecord("ClassData");
    // Created before the taps, since the error is logged while the screen is being set up.
    platform::ConsoleCapture console;
    Enter();
    Tap(MainMenuFooterType::Equipment);
    Step(60);
    TapEquipment("btn_class");
    Step(60);
    bool logged = false;
    for (const auto& entry : console.Entries())
        logged = logged || entry.text.find("Class with id 9 not found.") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(SavedRecord("ClassData"), before);
}

}  // namespace
}  // namespace Game::MetaUI::Home

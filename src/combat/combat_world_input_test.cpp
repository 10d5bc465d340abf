/*
 * Drives the combat world through what a player can press, which is the inventory key, an item,
 * the settings, the alchemist and the spell bar, and checks what arrives at recording popups,
 * toasts, loading screen and HUD. SetUp puts the recorders and an extended spell table into
 * process-wide slots, then hands the world its mode, data and alchemist. The tests call the world
 * or the callbacks it gave to a popup or panel, advance frames with Step where input, destruction
 * or clips need them, and read the recorders. TearDown ends the scene before the objects it was
 * given and resets the slots, so nothing leaks into the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/testing/combat_fixture.h"
#include "combat_world/item_information_utils.h"
#include "config/tables/battle/spell_config.h"
#include "kit/ui/global_tooltip_controller.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "run/mode/alchemist_service.h"
#include "run/mode/base_gameplay_mode.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/toast_notification.h"
#include "run/operations/spell_operations.h"
#include "run/services/ports/inventory_popup_state.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/setting_popup_state.h"

namespace Game::Combat {
namespace {

using GameSystem::PopupIndex;
using Calls = std::vector<std::string>;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using Quendar::Core::Utils::GlobalTooltipController;

// An open tooltip that counts how often the controller closes it.
class RecordingTooltip : public Quendar::Core::Utils::ITooltipProcessor {
public:
    platform::RectTransform* RectTransform() override { return nullptr; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::Normal;
    }
    void Hide() override { ++hides; }
    int hides = 0;
};

// Searches inside each captured line of the level, so a logged exception matches even when other
// text surrounds the wanted words.
bool Mentions(const platform::ConsoleCapture& console, platform::ConsoleLevel level, std::string_view text) {
    for (const auto& line : console.Texts(level))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The battle fixture's world wired to a run mode and an alchemist, with recording popups, toasts
// and loading screen, and spell 2 (bound to the fixture's always-acting logic) and 7 (unbound).
class CombatWorldInputTest : public Testing::CombatFixture {
protected:
    // The base set-up has to run first: the lines below copy the current tables and use the data
    // and world it provides.
    void SetUp() override {
        CombatFixture::SetUp();
        popups = std::make_shared<GameSystem::RecordingPopupController>();
        Popups::Install(popups);
        ToastNotification::Install(toasts);
        LoadingViewController::Install(loading);
        GlobalTooltipController::ResetForTesting();

        // Works on a copy of the current table set and swaps only the spell table in it, so the
        // other tables stay available and the set that was current is not altered.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        Config::SpellRecord battle(2, UsageScope::Battle, TriggerType::Manual, 0, 3);
        battle.logic = "spell_02";
        Config::SpellRecord unbound(7, UsageScope::Battle, TriggerType::Manual, 0, 1);
        unbound.logic = "spell_99";
        auto spells = std::make_shared<Config::SpellConfig>();
        // A rejected record is reported here, rather than showing up later as a puzzling failure
        // of a spell test.
        EXPECT_FALSE(spells->SetRecords({battle, unbound}).IsErr());
        set->SpellConfig = spells;
        Config::Loader::Install(set);

        // The fixture owns the run model; the mode only borrows it.
        mode = std::make_unique<BaseGameplayMode>(
            nullptr, std::shared_ptr<BaseGameplayModeData>(&data, [](BaseGameplayModeData*) {}), world());
        alchemist = std::make_unique<AlchemistService>(data, world());
        // Takes the mode and the alchemist by reference, so both have to exist before this call
        // and outlive the world's use of them.
        world().InitializeGameplayModeData(*mode, data, *alchemist);
    }
    // Runs against the order of SetUp. The scene goes first, with a step for its destruction to be
    // carried out, because its world was handed the alchemist and the mode; the recorders are
    // reset only after those are gone.
    void TearDown() override {
        scene.reset();
        Step();
        alchemist.reset();
        mode.reset();
        Popups::ResetForTesting();
        ToastNotification::ResetForTesting();
        LoadingViewController::ResetForTesting();
        GlobalTooltipController::ResetForTesting();
        CombatFixture::TearDown();
    }

    // Press and release each get a frame of their own. Without the release the key would stay down
    // and a second call would not be a new press.
    void PressInventoryKey() {
        auto& input = platform::InputSystem::Main();
        input.QueueKey("i", true);
        Step();
        input.QueueKey("i", false);
        Step();
    }
    // Gives the order of the popups asked for, repeats included. This history is separate from the
    // popup stack, so clearing the stack to simulate a closed popup does not shorten it.
    std::vector<PopupIndex> Shown() const {
        std::vector<PopupIndex> out;
        for (const auto& shown : popups->shown) out.push_back(shown.index);
        return out;
    }
    // Also checks the duration and style of each toast, so a test that compares texts covers the
    // presentation as well.
    Calls ToastTexts() const {
        Calls out;
        for (const auto& toast : toasts->shown) {
            EXPECT_FLOAT_EQ(toast.Duration, 0.5f);
            EXPECT_EQ(toast.Style, ToastStyle::Box);
            out.push_back(toast.Description);
        }
        return out;
    }
    // The HUD and clip handler belong to the scene, so neither accessor may be used once the scene
    // has been reset.
    Headless::RecordingIngameUIController& hud() const { return *scene->hud; }
    Headless::HeadlessClipHandler& handler() const { return *scene->clipHandler; }

    std::shared_ptr<GameSystem::RecordingPopupController> popups;
    std::shared_ptr<RecordingToastNotification> toasts = std::make_shared<RecordingToastNotification>();
    std::shared_ptr<RecordingLoadingViewController> loading =
        std::make_shared<RecordingLoadingViewController>();
    std::unique_ptr<BaseGameplayMode> mode;
    std::unique_ptr<AlchemistService> alchemist;
};

// One key has two meanings: outside a battle it reaches the player's record, in a battle it opens
// the hand as an inventory popup. The log count and the popup history are both checked, so a press
// that did both would fail.
TEST_F(CombatWorldInputTest, TheInventoryKeyOpensTheProfileOutsideABattleAndTheHandOnceInOne) {
    platform::ConsoleCapture console;
    PressInventoryKey();
    EXPECT_EQ(scene->log->With("Player.OnClickPlayerRecord").size(), 1u);
    EXPECT_TRUE(popups->shown.empty());

    world().StartCombat();
    PressInventoryKey();
    ASSERT_EQ(Shown(), std::vector<PopupIndex>{PopupIndex::Inventory});
    auto state = popups->LastState<GameSystem::InventoryPopupState>(PopupIndex::Inventory);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->popupTitle, "Claw Machine");  // the table's text
    EXPECT_EQ(state->items, data.combatData->hand);
    EXPECT_TRUE(state->isShowIconMachine);
    EXPECT_FALSE(console.Contains(platform::ConsoleLevel::Log, "Inventory is existing"));

    // The first popup is still on the stack, so this press only logs. The record count staying at
    // 1 shows that the refused press does not fall back to the profile.
    PressInventoryKey();
    EXPECT_EQ(popups->shown.size(), 1u);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Log, "Inventory is existing"));
    EXPECT_EQ(scene->log->With("Player.OnClickPlayerRecord").size(), 1u);

    // Without battle data the popup lists nothing.
    popups->stack.clear();
    // The stack was emptied first, since otherwise the press would end at the check for an open
    // popup. The inventory still opens, so the choice between hand and profile does not depend on
    // the battle data being there.
    data.combatData.reset();
    PressInventoryKey();
    ASSERT_EQ(popups->shown.size(), 2u);
    EXPECT_TRUE(popups->LastState<GameSystem::InventoryPopupState>(PopupIndex::Inventory)->items.empty());
}

TEST_F(CombatWorldInputTest, TheInventoryActionFollowsTheTutorialAndIsLetGoAtQuitAndOnDestroy) {
    world().StartCombat();
    ASSERT_NE(world().InventoryAction(), nullptr);
    // Switching the button off must silence the key, and switching it on again must restore it,
    // which the single popup after the second press shows.
    world().OnTutorialActiveButton(false);
    PressInventoryKey();
    EXPECT_TRUE(popups->shown.empty());
    world().OnTutorialActiveButton(true);
    PressInventoryKey();
    EXPECT_EQ(popups->shown.size(), 1u);

    // With no popup left on the stack, the unchanged count after the quit can only come from the
    // released action, not from the check for an open inventory.
    popups->stack.clear();
    platform::FrameLoop::Main().RunQuitPath();
    EXPECT_EQ(world().InventoryAction(), nullptr);
    PressInventoryKey();
    EXPECT_EQ(popups->shown.size(), 1u);
}

TEST_F(CombatWorldInputTest, ADestroyedWorldNoLongerAnswersTheInventoryKey) {
    platform::InputAction* action = platform::InputSystem::Main().FindAction("Inventory");
    ASSERT_NE(action, nullptr);
    // Compares against a count taken beforehand because the action is shared by the process and
    // may have other subscribers. Exactly one handler has to disappear.
    const size_t handlers = action->started.Count();
    platform::GameObject::Destroy(scene->root);
    // The destruction is carried out during the frame, so the handlers are counted only after a
    // step.
    Step();
    EXPECT_EQ(action->started.Count(), handlers - 1);
    PressInventoryKey();
    EXPECT_TRUE(scene->log->With("Player.OnClickPlayerRecord").empty());
}

TEST_F(CombatWorldInputTest, AnItemOfTheHandIsShownByIndexWithThePlayersItemEffects) {
    struct Case {
        int32_t index;
        bool withEffect;
        bool shown;
    };
    // The hand holds two items, so 0 and 1 are shown while -1 and 2 fall just outside either end.
    // The case with the passive stands last because the loop never removes it, and a later case
    // without effects would still list it.
    const std::vector<Case> cases = {
        {-1, false, false}, {2, false, false}, {0, false, true}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        popups->shown.clear();
        if (c.withEffect) {
            ASSERT_TRUE(data.player->PassiveManager().TryAddPassive(
                AddingPassiveRequest(PassiveType::ItemEffect, 506, 1, ""), data.player->guid));
        }
        platform::ConsoleCapture console;
        // The id is not read: only the index picks the item.
        world().OnClickItemInPool(c.index, Id(4242));
        // The message has to appear for the refused indices and stay away for the valid ones, so
        // one comparison covers both directions.
        EXPECT_EQ(console.Contains(platform::ConsoleLevel::Log, "Item out of range"), !c.shown);
        if (!c.shown) {
            EXPECT_TRUE(popups->shown.empty());
            continue;
        }
        auto state = popups->LastState<GameSystem::ItemInformationPopupState>(PopupIndex::ItemInformation);
        ASSERT_TRUE(state);
        const auto& item = data.combatData->hand[static_cast<size_t>(c.index)];
        EXPECT_EQ(state->InfoTag, GameSystem::InfoTag::ItemMachineWithoutTransformLinked);
        EXPECT_EQ(state->ItemState.SelectionToken, SelectionToken::FromItemEntity(*item, false));
        EXPECT_FALSE(state->ItemState.SelectionToken.isSelectable);
        EXPECT_TRUE(state->TransformLinkedState.Items.empty());
        // The single effect expected is the passive added above, listed by its id 506 together
        // with a text made from that id. Without the passive the list is empty.
        const std::vector<GameSystem::EnhancementData> effects =
            c.withEffect ? std::vector<GameSystem::EnhancementData>{{506, "ID: 506"}}
                         : std::vector<GameSystem::EnhancementData>{};
        EXPECT_EQ(state->EnhancementState.EnhancementList, effects);
        EXPECT_FALSE(state->EnhancementState.OnClickSubEnhancement);
        // The expectation is computed from the item's own config id, so it holds whichever item
        // the fixture puts at the index.
        EXPECT_EQ(state->KeywordState.KeywordList,
                  ItemInformationUtils::GetKeywords(item->configId, SelectionToken::Type::Item));
        EXPECT_FALSE(state->KeywordState.OnClickLinkedItem);
        EXPECT_TRUE(state->KeywordState.OnClickSubKeyword);
        EXPECT_EQ(state->ButtonState.InfoTag, GameSystem::InfoTag::LocateItem);
        ASSERT_TRUE(state->ButtonState.OnClick);
        // Locating an item only writes to the log: the popup count below is still 1 after the
        // click.
        state->ButtonState.OnClick();
        EXPECT_TRUE(
            console.Contains(platform::ConsoleLevel::Log, "Locate item id: " + item->configId.ToString()));
        EXPECT_EQ(popups->shown.size(), 1u);
    }
}

TEST_F(CombatWorldInputTest, TheSettingsPopupAbandonsTheRunOrGoesBackToTheMenuWithoutWaiting) {
    world().OnClickSetting();
    auto state = popups->LastState<GameSystem::SettingPopupState>(PopupIndex::Setting);
    // Both callbacks are called further down, and calling an empty std::function would throw, so
    // the test stops here if either is unset.
    ASSERT_TRUE(state && state->onClickAbandon && state->onClickQuit);

    // The bare mode has no transition for the loss: the send fails, and the failure is logged.
    platform::ConsoleCapture console;
    // No step stands between the click and the check, so the failure has to be reported by the
    // time the callback returns.
    state->onClickAbandon();
    EXPECT_TRUE(Mentions(console, platform::ConsoleLevel::Exception, "Trigger 3 was not consumed"));

    // Keeps the loading call pending, so that the scene can be destroyed while the way to the menu
    // is still under way.
    loading->hold = true;
    state->onClickQuit();
    EXPECT_EQ(popups->hidden, std::vector<PopupIndex>{PopupIndex::RunResult});
    ASSERT_EQ(loading->calls.size(), 1u);
    EXPECT_EQ(loading->calls[0].request.process, LoadingRequest::Process::GoToMainMenu);
    // Loading the menu outlives the scene it leaves.
    platform::GameObject::Destroy(scene->root);
    Step();
    // The loading call must not carry a token tied to the scene's life. Leaving for the menu
    // destroys that scene, and such a token would cancel the very load that replaces it.
    EXPECT_FALSE(loading->calls[0].token.IsCancellationRequested());
    // Releases the held call so that it can finish before the fixture is torn down.
    loading->hold = false;
    Step();
}

TEST_F(CombatWorldInputTest, StartedPopupsLogFailuresButNotCancellations) {
    struct Case {
        std::exception_ptr error;
        bool logged;
    };
    // A cancellation is an ordinary end for a popup nobody awaits, so it leaves no trace, whereas
    // another exception would be lost if it were not logged.
    const std::vector<Case> cases = {{std::make_exception_ptr(platform::OperationCanceled()), false},
                                     {std::make_exception_ptr(platform::Exception(
                                          "no popup asset", platform::ExceptionKind::InvalidOperation)),
                                      true}};
    for (const Case& c : cases) {
        popups->failWith = c.error;
        platform::ConsoleCapture console;
        world().OnClickSetting();
        world().OnClickAlchemist();
        EXPECT_EQ(Mentions(console, platform::ConsoleLevel::Exception, "no popup asset"), c.logged);
        // Two popups are started per case, so a failure gives two entries, one for each, and a
        // cancellation gives none.
        EXPECT_EQ(console.Texts(platform::ConsoleLevel::Exception).size(), c.logged ? 2u : 0u);
    }
    // A popup that fails is still recorded as asked for: two cases of two clicks make four
    // entries.
    EXPECT_EQ(Shown(), (std::vector<PopupIndex>{PopupIndex::Setting, PopupIndex::AlchemistStore,
                                                PopupIndex::Setting, PopupIndex::AlchemistStore}));
}

TEST_F(CombatWorldInputTest, TheSpellBarListsSlotsAndItsButtonsAskCastAndShowToasts) {
    ASSERT_TRUE(Gameplay::Operations::SpellOperations::AddSpell(data, data.player, 0, 2));
    // Puts the stack back at its root after the spell was added, so the root checks after the cast
    // speak of the cast alone.
    data.triggerScope->Reset();
    auto setup = world().SetupSpellContainerAsync(*data.player, {});
    EXPECT_TRUE(setup.IsCompletedSuccessfully());
    // The spell sits in the first of four slots, and a slot without a spell is listed as -1.
    EXPECT_EQ(scene->log->With("Spells.SetupAsync"), Calls{"Spells.SetupAsync [2,-1,-1,-1]"});
    const auto& bar = hud().SpellBarState();
    ASSERT_TRUE(bar && bar->onActiveButtonClicked && bar->onLockedButtonClicked);

    bar->onLockedButtonClicked();
    // While spells are switched off a click ends in a toast and opens no panel, even for a spell
    // the player owns.
    world().ActiveSpell(false);
    bar->onActiveButtonClicked(2, {1, 2, 0});
    EXPECT_FALSE(hud().castSpellPanel);
    world().ActiveSpell(true);
    bar->onActiveButtonClicked(2, {1, 2, 0});  // outside a battle
    world().StartCombat();
    bar->onActiveButtonClicked(7, {3, 4, 0});
    // The panel opens even for a spell that cannot be cast and carries the verdict with it. Spell
    // 2 was clicked before the battle and reads Stage and can; spell 7 was clicked in it and reads
    // Battle and cannot.
    EXPECT_EQ(
        scene->log->With("Hud.ShowCastSpellPanelAsync"),
        (Calls{"Hud.ShowCastSpellPanelAsync Stage 2 can", "Hud.ShowCastSpellPanelAsync Battle 7 cannot"}));
    EXPECT_EQ(hud().castSpellPanel->worldClickPosition, (platform::Vector3{3, 4, 0}));

    // A refused cast plays nothing.
    handler().Clear();
    hud().castSpellPanel->onActivateAction(7);
    // Gives a wrongly recorded clip some frames to start, since a check right after the call could
    // pass too early.
    Step(4);
    EXPECT_TRUE(handler().PlayedClips().empty());
    RecordingTooltip tooltip;
    // Set only after the refused cast, so the count of closes below belongs to the successful cast
    // alone.
    ASSERT_FALSE(GlobalTooltipController::SetTooltipProcessor(&tooltip).IsErr());
    EXPECT_EQ(tooltip.hides, 0);
    // In order, these come from the locked slot, the click while spells were off and the refused
    // cast of 7.
    EXPECT_EQ(ToastTexts(),
              (Calls{"Spell is locked", "Can't use spell now", "Activate spell id: 7 failed!"}));

    // A cast hides the tooltip, plays what it recorded and leaves the stack at its root.
    hud().castSpellPanel->onActivateAction(2);
    EXPECT_EQ(tooltip.hides, 1);
    // The controller has to drop its pointer as well as close the tooltip, because the tooltip
    // lives on this test's stack.
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
    // Checked before any step: the cast has resolved and emptied the stack by the time the call
    // returns, while its clips play in the frames after.
    EXPECT_EQ(data.triggerScope->CurrentScopeID(), 0);
    EXPECT_TRUE(data.triggerScope->current().animationClips.empty());
    Step(8);
    EXPECT_FALSE(handler().PlayedClips().empty());
    // Still the three earlier toasts, so a successful cast shows none.
    EXPECT_EQ(toasts->shown.size(), 3u);
}

TEST_F(CombatWorldInputTest, SpellsAreLockedFromTheCranesWaitUntilTheNextGrabStarts) {
    world().StartCombat();
    auto grab = world().GrabAsync();
    // The bound of 40 frames turns a lock that never comes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 40 && world().CanUseSpell(); ++i) Step();
    ASSERT_FALSE(world().CanUseSpell());
    world().OnActiveSkillButtonClicked(2, {});
    RunUntil(grab);
    // The second click comes after the grab has finished and is refused too, so the end of the
    // grab does not lift the lock.
    world().OnActiveSkillButtonClicked(2, {});
    EXPECT_EQ(ToastTexts(), (Calls{"Can't use spell now", "Can't use spell now"}));
    EXPECT_TRUE(scene->log->With("Hud.ShowCastSpellPanelAsync").empty());
    // Unlocks by hand instead of starting another grab, to show that the lock alone kept the panel
    // away.
    world().ActiveSpell(true);
    world().OnActiveSkillButtonClicked(2, {});
    EXPECT_EQ(scene->log->With("Hud.ShowCastSpellPanelAsync").size(), 1u);
}

}  // namespace
}  // namespace Game::Combat

/*
 * Drives the equipment operations against recording ports and checks what reaches the screens. The
 * fixture installs recorders for toasts and views, and registers a fake equipment view and item
 * popup for the controllers to find. Tests add items through the equipment API, run a task for a
 * few frames, and then read the recorded states, toasts and counters. The recorders accumulate
 * within a test, so later expectations include the effects of earlier steps.
 */
#include "meta/equipment/equipment_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/localization/localize_utility.h"
#include "meta/rewards/resource_operations.h"
#include "meta/testing/hero_fixture.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Game::RetentionLayer::Progressions::Equipments {
namespace {

using GameSystem::PopupIndex;
using GameSystem::ViewIndex;
using PopupState = SelectionEquipmentPopup::State;

// Counts the two refreshes separately, so a test can tell a full update from one of the slot row
// alone.
struct RecordingEquipmentView final : EquipmentView::IEquipmentView {
    int data = 0, slots = 0;
    void UpdateData() override { ++data; }
    void UpdateSlot() override { ++slots; }
};

// Keeps each lock state it is told, in order, so a repeated or missing update would show.
struct RecordingSelectionPopup final : SelectionEquipmentPopup::ISelectionEquipmentPopup {
    std::vector<LockState> states;
    void UpdateLockState(LockState lockState) override { states.push_back(lockState); }
};

class EquipmentOperationsTest : public Testing::HeroFixture {
protected:
    // The base SetUp runs first. The fakes are registered under the same indexes the operations
    // ask for; without them the casts in the refresh code would have nothing to find and the
    // counters would stay at zero.
    void SetUp() override {
        HeroFixture::SetUp();
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        views = std::make_shared<GameSystem::RecordingViewController>();
        GameSystem::Port<GameSystem::IViewController>::Install(views);
        view = std::make_shared<RecordingEquipmentView>();
        views->views[ViewIndex::Equipment] = view;
        popup = std::make_shared<RecordingSelectionPopup>();
        popups->views[PopupIndex::SelectionEquipment] = popup;
    }
    // The ports are global, so they are reset here to keep one test's recorders out of the next,
    // and the base fixture is torn down last.
    void TearDown() override {
        GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
        ToastNotification::ResetForTesting();
        HeroFixture::TearDown();
    }
    // Gives the task two frames to finish. A faulted task also counts as completed, so its error
    // is rethrown to fail the test instead of passing unnoticed.
    static void Run(platform::Task<> task) {
        platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
        ASSERT_TRUE(task.IsCompleted());
        if (task.IsFaulted()) std::rethrow_exception(task.Error());
    }
    // Creating an item does not put it in the inventory; the separate Add does. The returned copy
    // keeps its guid and the rarity it was created with, whatever happens to the owned item later.
    EquipmentModel Own(int32_t configId, EquipmentRarity rarity = EquipmentRarity::Common) {
        const auto item = Equipments::Create(configId, rarity);
        Equipments::Add(item);
        return item;
    }
    // The flags of the latest item popup, as a plain sum of bits: 6 is Unequip with Upgrade, and
    // 34 is Unequip with MaxLevel.
    int32_t LastFunctions() {
        return popups->LastState<PopupState>(PopupIndex::SelectionEquipment)->functions;
    }
    // Returns the toasts of the whole test so far and checks the duration and style of each.
    // Comparing against a full list therefore also proves that no other toast appeared.
    std::vector<std::string> ToastTexts() {
        std::vector<std::string> texts;
        for (const auto& t : toasts->shown) {
            EXPECT_FLOAT_EQ(t.Duration, 0.5f);
            EXPECT_EQ(t.Style, ToastStyle::Box);
            texts.push_back(t.Description);
        }
        return texts;
    }
    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<GameSystem::RecordingViewController> views;
    std::shared_ptr<RecordingEquipmentView> view;
    std::shared_ptr<RecordingSelectionPopup> popup;
};

// Walks one slot through empty, equipped and maximum level, reopening the popup at each step, and
// then covers an unknown guid and the resource preview.
TEST_F(EquipmentOperationsTest, TheItemPopupOpensInTheStateOfItsSlot) {
    const auto a = Own(103), b = Own(101);
    Run(Operations::ShowEquipmentInfo(a.guid, {}));
    EXPECT_EQ(LastFunctions(), 1);  // Equip: the slot is empty
    ASSERT_FALSE(Equipments::Equip(0, a.guid).IsErr());
    Run(Operations::ShowEquipmentInfo(a.guid, {}));
    EXPECT_EQ(LastFunctions(), 2 | 4);  // Equipped
    Run(Operations::ShowEquipmentInfo(b.guid, {}));
    EXPECT_EQ(LastFunctions(), 1);  // the same type as the equipped one
    // Sets the level directly, which avoids paying for forty upgrades.
    Equipments::GetData()->slots[0].level = 41;
    Run(Operations::ShowEquipmentInfo(a.guid, {}));
    EXPECT_EQ(LastFunctions(), 2 | 32);  // MaxLevel
    // The count is taken before the unknown guid is tried, to prove that no popup was shown for
    // it.
    const auto shown = popups->shown.size();
    Run(Operations::ShowEquipmentInfo(12345, {}));
    EXPECT_EQ(popups->shown.size(), shown);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Equipment not found!"}));

    // A preview from an equipment resource, through the grants' link; an id without a rarity is refused.
    Economy::GResources::Operations::ResourceOperations::Links::showEquipmentPreview(
        Resource(ResourceType::Equipment, Id(5, 3), 1));
    // The preview is fire and forget, so there is no task to pass to Run; a frame is run before
    // its popup is read.
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    const auto preview = popups->LastState<PopupState>(PopupIndex::SelectionEquipment);
    EXPECT_EQ(preview->functions, 16);
    // The preview item belongs to no inventory entry, and its config id and rarity come from the
    // two numbers of the resource id.
    EXPECT_EQ(preview->equipmentModel.guid, -1);
    EXPECT_EQ(preview->equipmentModel.configId, 5);
    EXPECT_EQ(preview->equipmentModel.rarity, EquipmentRarity::Epic);
    // The throw is seen directly because the id is checked before the detached work begins.
    EXPECT_THROW(Operations::ShowEquipmentInfoPreview(Resource(ResourceType::Equipment, Id(5), 1)),
                 platform::Exception);
}

TEST_F(EquipmentOperationsTest, EquipUpgradeAndLockRefreshTheScreens) {
    const auto controller = Operations::GetSelectionController();
    const auto a = Own(103);
    // A failed equip: the toast, the popup stays.
    Run(controller->EquipAsync(0, 777, {}));
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Invalid equipment guid: 777"}));
    EXPECT_TRUE(popups->hidden.empty());
    // The same call with an owned guid hides the popup. The count of one below also shows that the
    // failed attempt did not refresh the view.
    Run(controller->EquipAsync(0, a.guid, {}));
    EXPECT_EQ(popups->hidden, (std::vector<PopupIndex>{PopupIndex::SelectionEquipment}));
    EXPECT_EQ(view->data, 1);

    // The last upgrade re-shows the popup at its maximum and refreshes the slots.
    Equipments::GetData()->slots[0].level = 40;
    // Gold and materials are supplied so that the first upgrade can be paid for. It takes the slot
    // from 40 to its maximum of 41, so the popup returns with 34.
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 9000));
    Inventories::AddResource(Resource::EquipEnhanceMaterials(EquipmentType::Weapon, 20));
    Run(controller->UpgradeAsync(0, a.guid, {}));
    EXPECT_EQ(LastFunctions(), 2 | 32);
    EXPECT_EQ(view->slots, 1);
    // The second attempt is refused because of the level, and the API's own message becomes the
    // toast.
    Run(controller->UpgradeAsync(0, a.guid, {}));
    EXPECT_EQ(ToastTexts().back(), "Slot level cannot be upgraded");

    // The popup must receive the new state, and the controller must report the same one
    // afterwards.
    Run(controller->ToggleLockAsync(a.guid, {}));
    EXPECT_EQ(popup->states, (std::vector<LockState>{LockState::Locked}));
    EXPECT_EQ(controller->GetLockState(a.guid), LockState::Locked);
}

// Covers a step that unlocks a passive and a rarity that has no step above it.
TEST_F(EquipmentOperationsTest, TheAscensionDialogShowsTheStepToTheNextRarity) {
    const auto [name, description, stats] = Operations::GetEquipmentDialog({1, 103, EquipmentRarity::Common});
    // The texts as the localisation answers them for these keys (no tables are loaded here).
    const auto text = [](const char* key) {
        return LocalizeUtility::GetLocalizeString("EquipmentLocalize", key);
    };
    EXPECT_EQ(name, text("equipment_103_name"));
    // The description holds the passive gained at Uncommon, the rarity being reached, and ends
    // with the blank line that follows each passive.
    EXPECT_EQ(description, "<#40810D>New Passive</color>: " + text("equipment_skill_3040_des") + "\n\n");
    const auto* attack = stats.Find(StatType::Attack);
    ASSERT_NE(attack, nullptr);
    // The first value is Attack at Common and the second is Attack at Uncommon.
    EXPECT_FLOAT_EQ(attack->first, 20);
    EXPECT_FLOAT_EQ(attack->second, 23);
    // The top rarity leads to no further step, so only the name is filled in.
    const auto top = Operations::GetEquipmentDialog({1, 103, EquipmentRarity::Mythic4});
    EXPECT_EQ(std::get<0>(top), text("equipment_103_name"));
    EXPECT_TRUE(std::get<1>(top).empty());
    EXPECT_TRUE(std::get<2>(top).empty());
}

// A ring's stats come out in its own order (Attack before CriticalDamage), not the enum's; a stat
// listed twice keeps its first pair.
TEST_F(EquipmentOperationsTest, TheDialogRecordKeepsTheItemsStatOrder) {
    ContainerAscendDialog::StatList stats;
    EXPECT_TRUE(stats.Add(StatType::Attack, 10, 12.5f));
    EXPECT_TRUE(stats.Add(StatType::CriticalDamage, 0.025f, 0.05f));
    // The refused values of 99 must not appear in the rows checked below.
    EXPECT_FALSE(stats.Add(StatType::Attack, 99, 99));
    using AscendEquipment::StatElement::Stat;
    // DoMove is passed explicitly because it differs from the default, which proves that the
    // argument is kept.
    const ContainerAscendDialog::State state("Ring", "", ContainerAscendDialog::DialogShowMode::DoMove,
                                             stats);
    EXPECT_EQ(state.Stats, (std::vector<Stat>{{"Attack", 10, 12.5f}, {"CriticalDamage", 0.025f, 0.05f}}));
    EXPECT_EQ(state.ShowMode, ContainerAscendDialog::DialogShowMode::DoMove);
    // The constructor without a mode falls back to Immediate, and the one without stats gives no
    // rows.
    EXPECT_EQ(ContainerAscendDialog::State("", "x", stats).ShowMode,
              ContainerAscendDialog::DialogShowMode::Immediate);
    EXPECT_TRUE(
        ContainerAscendDialog::State("", "x", ContainerAscendDialog::DialogShowMode::DoMove).Stats.empty());
    EXPECT_TRUE(ContainerAscendDialog::State::Empty().Stats.empty());
    EXPECT_EQ(Stat::Empty(), (Stat{"", 0, 0}));

    // The same order has to survive the real path, where the list is filled from the item's own
    // stats.
    const auto ring = std::get<2>(Operations::GetEquipmentDialog({1, 301, EquipmentRarity::Common}));
    std::vector<StatType> order;
    for (const auto& entry : ring) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<StatType>{StatType::Attack, StatType::CriticalDamage}));
}

// Follows an ascension from the API call through the result popup to the view that returns when
// the popup closes.
TEST_F(EquipmentOperationsTest, AscensionsShowTheResultAndTheViewComesBack) {
    const auto controller = Operations::GetAscendController();
    const auto a = Own(103), b = Own(103), c = Own(103);
    // The first copy ascends and the other two are its materials. The local a still says Common,
    // which is what the dialog must be built from.
    Run(controller->AscendAsync(a, {b.guid, c.guid}, {}));
    const auto result = popups->LastState<AscendResultPopup::State>(PopupIndex::AscendResult);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Equipments.size(), 1u);
    EXPECT_EQ(result->Equipments[0].rarity, EquipmentRarity::Uncommon);
    // The dialog of the item as passed: its old rarity's step.
    ASSERT_FALSE(result->AscendDialog.Stats.empty());
    EXPECT_EQ(result->AscendDialog.Stats[0], (AscendEquipment::StatElement::Stat{"Attack", 20, 23}));
    // The test plays the popup's part by calling the close callback itself. A single recorded
    // switch shows that the ascension alone did not change the view.
    Run(result->OnClose());
    ASSERT_EQ(views->switched.size(), 1u);
    EXPECT_EQ(views->switched[0].first, ViewIndex::AscendEquipment);

    // Quick ascension fails on the shipped (same-type) conditions.
    Run(controller->QuickAscendAsync({}));
    // The toast is the controller's fixed text, not the API's message. As the only one in the
    // list, it also shows that the earlier ascension raised none.
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Cannot ascend"}));

    // Opening the equipment view adds another switch, so the last entry is the one to check.
    Run(Operations::ShowEquipmentViewAsync({}));
    EXPECT_EQ(views->switched.back().first, ViewIndex::Equipment);
}

}  // namespace
}  // namespace Game::RetentionLayer::Progressions::Equipments

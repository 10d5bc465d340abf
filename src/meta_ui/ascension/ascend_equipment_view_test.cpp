/*
 * Tests the ascension screen from the player's side: each case puts items in a save, opens the
 * screen, taps cells, slots or buttons, and then reads the view's state, the toasts or the
 * recorded popups. Most cases run on the controller the fixture supplies, while those about
 * repeated or quick ascension pass in a counting one. Cell positions are looked up by item id
 * where a case needs a certain item, because the list's order is not the order of creation. The
 * mode flag and the installed config tables are shared by the process, so a case that swaps the
 * tables has to put them back.
 */
#include "meta_ui/ascension/ascend_equipment_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/equipment_ascend_condition_config.h"
#include "meta/testing/hero_fixture.h"
#include "meta_ui/ascension/testing/ascension_fixture.h"
#include "meta_ui/home/main_menu/equipment_toggle_control.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/button_general.h"

namespace Game::Frontend::UI::View::AscendEquipment {
namespace {

using RetentionLayer::EquipmentRarity;
using Testing::AscensionFixture;
using F = EquipmentFlag;

// Counts the ascensions asked for; each stays running until the test lets it end.
class CountingController final : public Meta::IAscendController {
public:
    int ascends = 0;
    int quickAscends = 0;
    std::set<int32_t> lastMaterials;
    // One source serves all calls of AscendAsync, so a single result ends whatever is running, and
    // a call made after that gets a task that is already finished.
    platform::CompletionSource<> release;
    platform::Task<> AscendAsync(EquipmentModel, std::set<int32_t> materials,
                                 platform::CancellationToken) override {
        ++ascends;
        lastMaterials = std::move(materials);
        return release.GetTask();
    }
    // Finishes at once, unlike AscendAsync, because its test needs only the count.
    platform::Task<> QuickAscendAsync(platform::CancellationToken) override {
        ++quickAscends;
        return platform::CompletedTask();
    }
};

class AscendEquipmentViewTest : public AscensionFixture {
protected:
    std::vector<std::string> Toasts() const { return ToastTexts(); }
    // A missing component counts as not shown, so a false result does not prove that the part
    // exists.
    bool Shown(platform::Component* c) const { return c && c->gameObject().activeSelf(); }
    bool Interactable() const { return ascend->canvasGroup->interactable(); }
    // The look is read from the image's tone, where 1 means grey; a button without an image counts
    // as not grey.
    static bool Grey(::Game::Widgets::ButtonGeneral* button) {
        return button->settings.btnImage && button->settings.btnImage->toneIntensity() == 1;
    }
    std::string Prompt() const { return ascend->containerAscendDialog->textDescription->text(); }
};

TEST_F(AscendEquipmentViewTest, ChoosingModeListsAscendableItemsWithTheirTags) {
    const auto worn = Own(101), spare = Own(101), third = Own(101), ring = Own(301);
    // The fourth copy matters: without it only two unworn weapons would remain, one short of an
    // item plus its two materials.
    Own(101);
    Wear(worn);
    // The call swaps the lock, so it locks only because a new item starts unlocked.
    ASSERT_FALSE(API::SwapLockState(third.guid).IsErr());
    OpenAscension();

    EXPECT_FALSE(AscendEquipmentView::IsSelectingAscend());
    EXPECT_TRUE(ascend->isOpening());
    EXPECT_FALSE(Shown(ascend->btnAscend));
    EXPECT_TRUE(Shown(ascend->containerEquipment->toggleControl));
    EXPECT_EQ(Prompt(), AscendEquipmentView::kChoosePrompt);
    // Four weapons and the ring: the ring is listed although it has no materials, so the list
    // shows more than what can ascend right now.
    ASSERT_EQ(CellGuids(false).size(), 5u);
    // Worn: Selected; three other Commons of its type (the worn one not counted): Ascend; the lock
    // shows only in material mode.
    std::map<int32_t, F> tags;
    // Keyed by item id, so the checks below do not depend on how the list is sorted.
    for (const auto& cell : ascend->equipmentStates()) tags[cell.equipmentModel.guid] = cell.uiTag;
    EXPECT_TRUE(HasFlag(tags[worn.guid], F::Selected));
    EXPECT_TRUE(HasFlag(tags[spare.guid], F::Ascend));
    EXPECT_FALSE(HasFlag(tags[third.guid], F::Lock));
    EXPECT_FALSE(HasFlag(tags[ring.guid], F::Ascend));
    // The character's entry: the dialog has faded in and rests in place.
    EXPECT_FLOAT_EQ(ascend->containerAscendDialog->alphaContent->alpha(), 1);
}

TEST_F(AscendEquipmentViewTest, FillingLockingAndReleasingTheSlots) {
    const auto a = Own(101), b = Own(101), c = Own(101), d = Own(102);
    Own(301);
    Wear(d);
    OpenAscension();
    const auto list = CellGuids(false);
    // An id that is not in the list would give the list's size as its position, one past the last
    // cell.
    const int posA = static_cast<int>(std::find(list.begin(), list.end(), a.guid) - list.begin());
    TapCell(posA);

    ASSERT_TRUE(AscendEquipmentView::IsSelectingAscend());
    EXPECT_EQ(ascend->selectedAscend().guid, a.guid);
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(Shown(ascend->btnAscend));
    EXPECT_FALSE(Shown(ascend->containerEquipment->toggleControl));
    // Only weapons; the chosen one ticked, the worn one locked (never a material).
    const auto cells = ascend->equipmentMaterialStates();
    // The three 101s and the worn 102; the ring is of another type and is left out.
    ASSERT_EQ(cells.size(), 4u);
    for (size_t i = 0; i < cells.size(); ++i) {
        // A tap reports this index and the handlers use it to find the cell, so it must match the
        // position.
        EXPECT_EQ(cells[i]._elementIndex, static_cast<int32_t>(i));
        const auto guid = cells[i].equipmentModel.guid;
        if (guid == a.guid) {
            EXPECT_TRUE(HasFlag(cells[i].uiTag, F::Tick | F::ActiveDarken));
        }
        if (guid == d.guid) {
            EXPECT_TRUE(HasFlag(cells[i].uiTag, F::Lock | F::ActiveDarken));
        }
    }
    auto& row = *ascend->containerMaterials;
    ASSERT_EQ(row.CurrentStates().size(), 2u);
    // A slot without an item is marked isNotUsed; the flag clears when a material goes in.
    EXPECT_TRUE(row.CurrentStates()[0].isNotUsed);
    EXPECT_FLOAT_EQ(row.rectMaterials->sizeDelta().x, 725);
    EXPECT_TRUE(row.IsPrepareEffectOn());
    EXPECT_FALSE(ascend->IsAscendable());
    EXPECT_EQ(ascend->currentMaterials()->size(), 2u);
    // A Common weapon needs two materials of its own type, which gives the two slots checked
    // above.
    EXPECT_EQ(ascend->conditions().at(EquipmentMaterialTag::SameType), 2);

    // With both slots empty the button still reacts, with a toast instead of an ascension.
    TapAscendButton();
    EXPECT_EQ(Toasts().back(), AscendEquipmentView::kNotEnough);

    // Reads the material list afresh on each call, so a position stays right even if the list was
    // redrawn between taps.
    auto position = [&](int32_t guid) {
        const auto now = CellGuids(true);
        return static_cast<int>(std::find(now.begin(), now.end(), guid) - now.begin());
    };
    TapCell(position(b.guid));
    EXPECT_FALSE(row.CurrentStates()[0].isNotUsed);
    EXPECT_EQ(row.CurrentStates()[0].material.equipmentModel.guid, b.guid);
    // The slot keeps the position of the cell it was filled from, which ties a tap on the slot to
    // the cell that has to lose its tick.
    EXPECT_EQ(row.CurrentStates()[0].index, position(b.guid));
    // One of two slots is filled, which is not yet enough.
    EXPECT_FALSE(ascend->IsAscendable());
    TapCell(position(c.guid));
    EXPECT_TRUE(ascend->IsAscendable());
    EXPECT_TRUE(row.IsCanAscendEffectOn());
    EXPECT_EQ(ascend->selectedMaterial().size(), 2u);
    // Every other unticked, unlocked cell is locked now; here none is left, the worn one was.
    for (const auto& cell : ascend->equipmentMaterialStates())
        EXPECT_TRUE(HasFlag(cell.uiTag, F::Tick) || HasFlag(cell.uiTag, F::Lock));

    // Out by its slot, then in again and out by its ticked cell.
    TapSlot(0);
    // Emptying slot 0 leaves the material in the other slot, so one more tap on a fitting cell
    // completes the set again.
    EXPECT_TRUE(row.CurrentStates()[0].isNotUsed);
    EXPECT_FALSE(ascend->IsAscendable());
    EXPECT_FALSE(HasFlag(ascend->equipmentMaterialStates()[position(b.guid)].uiTag, F::Tick));
    TapCell(position(b.guid));
    EXPECT_TRUE(ascend->IsAscendable());
    // A tap on a ticked cell takes the material out; it does not add it a second time.
    TapCell(position(c.guid));
    EXPECT_FALSE(ascend->IsAscendable());
    EXPECT_EQ(ascend->selectedMaterial().count(c.guid), 0u);

    // Back to choosing through the from element.
    TapSlot(-1);
    // Leaving material mode drops the slots and hides the ascend button, not only the mode flag.
    EXPECT_FALSE(AscendEquipmentView::IsSelectingAscend());
    EXPECT_FALSE(Shown(ascend->btnAscend));
    EXPECT_TRUE(row.CurrentStates().empty());
}

TEST_F(AscendEquipmentViewTest, TheLastSlotLocksTheRestUntilAnyMaterialLeaves) {
    const auto a = Own(101), b = Own(101), c = Own(101), e = Own(101);
    OpenAscension();
    TapCell(0);
    // Cell 0 of the choosing list must be the chosen item; the taps on cells 1 and 2 below rely on
    // it keeping that place in the material list.
    ASSERT_EQ(ascend->selectedAscend().guid, CellGuids(false)[0]);
    TapCell(1);
    TapCell(2);
    ASSERT_TRUE(ascend->IsAscendable());
    // Cell 0 is the chosen item and 1 and 2 are the materials, so 3 is the only cell left to lock.
    ASSERT_EQ(ascend->temporarilyLockIndex(), (std::set<int32_t>{3}));
    EXPECT_TRUE(HasFlag(ascend->equipmentMaterialStates()[3].uiTag, F::Lock | F::ActiveDarken));
    // The temporary lock refuses a tap with the same toast as the player's own lock.
    TapCell(3);
    EXPECT_EQ(Toasts().back(), AscendEquipmentView::kLocked);
    TapCell(1);
    EXPECT_TRUE(ascend->temporarilyLockIndex().empty());
    // Both the set of positions and the tag on the cell have to be cleared; either one left behind
    // would keep the cell looking or acting locked.
    EXPECT_FALSE(HasFlag(ascend->equipmentMaterialStates()[3].uiTag, F::Lock));
    (void)a, (void)b, (void)c, (void)e;
}

TEST_F(AscendEquipmentViewTest, LegendaryThreeTakesItsExactSlotFirst) {
    const auto item = Own(101, EquipmentRarity::Legendary3);
    // Same id and rarity Legendary fits the Exact slot; id 102 shares only type and rarity and so
    // fits the SameType slot alone.
    const auto exact = Own(101, EquipmentRarity::Legendary), same = Own(102, EquipmentRarity::Legendary);
    OpenAscension();
    const auto list = CellGuids(false);
    TapCell(static_cast<int>(std::find(list.begin(), list.end(), item.guid) - list.begin()));
    ASSERT_EQ(ascend->baseMaterials().size(), 2u);
    EXPECT_EQ(ascend->baseMaterials()[0].material.tagCondition, EquipmentMaterialTag::Exact);
    EXPECT_EQ(ascend->baseMaterials()[0].uiTag, F::ActiveDarken);
    EXPECT_EQ(ascend->baseMaterials()[1].material.tagCondition, EquipmentMaterialTag::SameType);
    EXPECT_EQ(ascend->baseMaterials()[1].uiTag, F::ActiveDarken | F::IconTypeSymbol);
    EXPECT_TRUE(Grey(ascend->btnAscend));
    TapAscendButton();
    // Compared with the text itself, so a change to kNotEnough fails here.
    EXPECT_EQ(Toasts().back(), "Not enough materials to ascend.");
    // The exact copy goes to slot 0, the other weapon to slot 1.
    auto position = [&](int32_t guid) {
        const auto now = CellGuids(true);
        return static_cast<int>(std::find(now.begin(), now.end(), guid) - now.begin());
    };
    // Tapped in the reverse of the slot order: the 102 must go to slot 1 although slot 0 is still
    // empty, or the exact copy would find its place taken.
    TapCell(position(same.guid));
    EXPECT_EQ(ascend->selectedMaterial().at(same.guid), 1);
    TapCell(position(exact.guid));
    EXPECT_EQ(ascend->selectedMaterial().at(exact.guid), 0);
    EXPECT_FALSE(Grey(ascend->btnAscend));
}

TEST_F(AscendEquipmentViewTest, MismatchesAndLockedItemsAreRefused) {
    const auto a = Own(101), b = Own(101), locked = Own(101), rare = Own(101, EquipmentRarity::Uncommon);
    // Locked before the screen opens, so the list is built with the lock already set.
    ASSERT_FALSE(API::SwapLockState(locked.guid).IsErr());
    OpenAscension();
    const auto list = CellGuids(false);
    TapCell(static_cast<int>(std::find(list.begin(), list.end(), a.guid) - list.begin()));
    auto position = [&](int32_t guid) {
        const auto now = CellGuids(true);
        return static_cast<int>(std::find(now.begin(), now.end(), guid) - now.begin());
    };
    // The player's lock shows in material mode.
    EXPECT_TRUE(HasFlag(ascend->equipmentMaterialStates()[position(locked.guid)].uiTag, F::Lock));
    TapCell(position(locked.guid));
    EXPECT_EQ(Toasts().back(), AscendEquipmentView::kLocked);
    // A weapon of another rarity does not fit; nothing changes.
    ascend->OnClickChooseMaterial(position(rare.guid), rare.guid, nullptr);
    EXPECT_EQ(Toasts().back(), "The selected equipment does not match the required materials for ascension.");
    EXPECT_TRUE(ascend->selectedMaterial().empty());
    EXPECT_EQ(ascend->conditions().at(EquipmentMaterialTag::SameType), 2);
    (void)b;
}

TEST_F(AscendEquipmentViewTest, APreviewOfTheChosenItemAtItsNextRarity) {
    const auto a = Own(101);
    // Two more Commons, so the chosen item has the full set of materials at hand.
    Own(101), Own(101);
    OpenAscension();
    TapCell(0);
    TapSlot(-2);
    // Lets the popup open before its state is read.
    Step(2);
    const auto preview =
        popups->LastState<Meta::SelectionEquipmentPopup::State>(GameSystem::PopupIndex::SelectionEquipment);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->equipmentModel.guid, ascend->selectedAscend().guid);
    // The preview keeps the item's id and shows it one rarity higher, Common to Uncommon.
    EXPECT_EQ(preview->equipmentModel.rarity, EquipmentRarity::Uncommon);
    (void)a;
}

TEST_F(AscendEquipmentViewTest, AnAscensionComesBackInChoosingModeWithTheSameFilter) {
    Own(101), Own(101), Own(101), Own(301);
    OpenAscension();
    ascend->containerEquipment->ResetFilter(EquipmentType::Weapon);
    Step(5);
    // The filter hides the ring, so the next three taps all land on weapons.
    ASSERT_EQ(CellGuids(false).size(), 3u);
    TapCell(0);
    TapCell(1);
    TapCell(2);
    ASSERT_TRUE(ascend->IsAscendable());
    TapAscendButton();
    Step(2);
    const auto result =
        popups->LastState<Meta::AscendResultPopup::State>(GameSystem::PopupIndex::AscendResult);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Equipments.size(), 1u);
    EXPECT_EQ(result->Equipments[0].rarity, EquipmentRarity::Uncommon);
    // Four items were owned and two were used up: the ascended weapon and the ring remain.
    EXPECT_EQ(API::GetCurrentData()->resources.size(), 2u);
    // Runs the callback that the popup starts when it hides; this is what asks for the switch back
    // to this screen.
    auto closed = result->OnClose();
    Step(2);
    ASSERT_FALSE(views->switched.empty());
    EXPECT_EQ(views->switched.back().first, GameSystem::ViewIndex::AscendEquipment);
    // The test refreshes the view itself after checking that the switch was asked for.
    RefreshAscension();
    EXPECT_FALSE(AscendEquipmentView::IsSelectingAscend());
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(ascend->containerEquipment->toggleControl->currentType(), EquipmentType::Weapon);
    // The Uncommon weapon alone is left of the weapons; it cannot ascend without materials.
    EXPECT_EQ(ascend->equipmentsAscend().size(), 2u);
    EXPECT_EQ(CellGuids(false).size(), 1u);
}

TEST_F(AscendEquipmentViewTest, ADoubleTapAscendsOnce) {
    Own(101), Own(101), Own(101);
    auto counting = std::make_shared<CountingController>();
    OpenAscension(counting);
    TapCell(0);
    TapCell(1);
    TapCell(2);
    ASSERT_TRUE(ascend->IsAscendable());
    TapAscendButton();
    // The controller's task is still open here, so input has to stay off.
    EXPECT_FALSE(Interactable());
    // Goes past the disabled button straight to the handler, so the handler itself must refuse a
    // second run as well.
    ascend->OnClickAscend();
    TapAscendButton();
    EXPECT_EQ(counting->ascends, 1);
    EXPECT_EQ(counting->lastMaterials.size(), 2u);
    // A failed ascension (the controller's toast) leaves the view usable in material mode.
    counting->release.TrySetResult();
    Step(2);
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(AscendEquipmentView::IsSelectingAscend());
    EXPECT_FALSE(ascend->isAscending());
}

TEST_F(AscendEquipmentViewTest, QuickAscendIsAskedEvenWhenGrey) {
    Own(101);
    auto counting = std::make_shared<CountingController>();
    OpenAscension(counting);
    // A single weapon has no materials, so the button is grey and the notification is off.
    EXPECT_TRUE(Grey(ascend->containerEquipment->btnAscend));
    EXPECT_FALSE(ascend->containerEquipment->notiAscendObject->activeSelf());
    TapNode(ascend->containerEquipment->btnAscend->gameObject());
    EXPECT_EQ(counting->quickAscends, 1);
}

// A condition of no materials: ascendable at once, no slots and no decor, the row's can-ascend
// effect left off.
TEST_F(AscendEquipmentViewTest, AConditionWithoutMaterialsIsAscendableAtOnce) {
    // Kept so that the tables can be restored at the end.
    const auto before = Config::Loader::Current();
    // Works on a copy, so the installed set that other holders may be reading stays as it was.
    auto set = std::make_shared<Config::TableSet>(*before);
    // A single row whose ascendMaterials column is empty: Common goes to Uncommon for nothing.
    set->Equipments.EquipmentAscendConditionConfig =
        RetentionLayer::Testing::CsvTable<Config::EquipmentAscendConditionConfig>(
            "rarity,nextRarity,ascendMaterials,unlockSkill\n"
            "Common,Uncommon,,true\n");
    Config::Loader::Install(set);
    Own(101);
    OpenAscension();
    TapCell(0);
    EXPECT_TRUE(AscendEquipmentView::IsSelectingAscend());
    EXPECT_TRUE(ascend->IsAscendable());
    EXPECT_FALSE(Grey(ascend->btnAscend));
    EXPECT_TRUE(ascend->containerMaterials->CurrentStates().empty());
    EXPECT_FALSE(ascend->containerMaterials->rectIconDecor->activeSelf());
    EXPECT_FALSE(ascend->containerMaterials->IsCanAscendEffectOn());
    // The installed tables outlive this test. The checks above are EXPECTs, which go on after a
    // failure, so this line is still reached.
    Config::Loader::Install(before);
}

TEST_F(AscendEquipmentViewTest, AnItemGoneFromTheSaveLeavesChoosingMode) {
    Own(101);
    OpenAscension();
    platform::ConsoleCapture capture;
    // No cell carries this id, so the handler is called directly. The capture is opened first,
    // since it has to see the error this call logs.
    ascend->OnClickChooseEquipmentAscend(0, 987654, nullptr);
    Step(5);
    EXPECT_FALSE(AscendEquipmentView::IsSelectingAscend());
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(ascend->containerMaterials->CurrentStates().empty());
    // Exactly one error: the missing item is reported, and reported only once.
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
}

}  // namespace
}  // namespace Game::Frontend::UI::View::AscendEquipment

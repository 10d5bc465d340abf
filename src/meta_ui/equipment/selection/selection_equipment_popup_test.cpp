// The item popup from its shipped layout on the real popup controller, opened by the equipment
// view's real item taps and the meta game's selection controller on the SQLite save, its buttons
// tapped through the input system.
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/loader/table_set.h"
#include "config/tables/battle/passive_config.h"
#include "kit/ui/global_tooltip_controller.h"
#include "meta/economy/inventories_api.h"
#include "meta_ui/equipment/selection/equipment_info_header.h"
#include "meta_ui/equipment/selection/equipment_lists.h"
#include "meta_ui/equipment/selection/selection_equipment_popup.h"
#include "meta_ui/equipment/selection/selection_layout_readers.h"
#include "meta_ui/equipment/view/testing/equipment_view_fixture.h"
#include "navigation/asset_collection.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/button_general.h"
#include "widgets/currency_element.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup::SelectionEquipment {
namespace {

using RetentionLayer::EquipmentRarity;
using RetentionLayer::TutorialsType;
using Tutorials = RetentionLayer::Tutorials::API;
using Inventories = RetentionLayer::Economy::Inventories::API;
using PopupIndex = Navigation::Popup::PopupIndex;
using Ops = Meta::Operations;
using Meta::EquipmentModel;
using Quendar::Core::Result;
// Looks for a fragment only, so the cost checks pin the colour tag and the two amounts without
// fixing whatever else the text holds.
bool HasText(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Also serves as the source of the gold currency's id: OwnGold builds Gold(0) just to read it, and
// there the amount plays no part.
Resource Gold(int32_t amount) {
    return Resource::Currency(RetentionLayer::CurrencyType::Gold, amount);
}

// Tests reach the popup in two ways. ShowInfo lets the meta game choose the state from the save,
// while ShowState hands over a ready one. After either, Tap drives the buttons by pointer, and the
// checks read the widgets, the save or the toasts.
class SelectionEquipmentPopupTest : public View::Equipments::Testing::EquipmentViewFixture {
protected:
    // The order matters: the base fixture's tables come first since they are copied here, the
    // skill table and layout readers follow, and the controller is initialised last, when what the
    // popup is built from is in place.
    void SetUp() override {
        EquipmentViewFixture::SetUp();
        // The skill table beside the hero's: the popup lists the item's skills from it.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        // Only the copy is changed, and it then replaces the current set. The tables the base
        // fixture loaded stay in it, so items, stats and skills are all found in one set.
        set->Equipments.SkillConfig = RetentionLayer::Testing::CsvTable<Config::PassiveConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/Equipments/EquipmentSkill"));
        Config::Loader::Install(set);
        RegisterSelectionEquipmentLayoutReaders();
        navigationRoot = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
        controller = navigationRoot->GetComponent<Navigation::Popup::PopupController>();
        // From here on ShowState, which asks the port and not this pointer, ends up at the same
        // controller that Popup and Stacked query.
        controller->InstallAsPort();
        auto collection = Navigation::Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                            "/data/Navigation/popups.json");
        // Fatal because the lines below read collection.Value, which has a meaning only when the
        // load succeeded.
        ASSERT_FALSE(collection.IsErr());
        // Leaves the shipped collection with this popup alone, so no other popup is initialised.
        // The size check that follows fails if the shipped list lacks the entry, which the erase
        // by itself would let through.
        std::erase_if(collection.Value.collection,
                      [](const auto& entry) { return entry.first != PopupIndex::SelectionEquipment; });
        ASSERT_EQ(collection.Value.collection.size(), 1u);
        // The task is held in a local while Step drives it, and it must be done within two steps.
        // It runs on quit's token, which TearDown cancels.
        auto init = controller->InitializeAsync(collection.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }
    // Undoes the set-up from the outside in: the port stops handing out the controller before its
    // work is cancelled and it is reset, and the base fixture, on which all of that stands, goes
    // last.
    void TearDown() override {
        GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
        quit.Cancel();
        Navigation::Popup::PopupController::ResetForTesting();
        EquipmentViewFixture::TearDown();
    }

    // Starts from null, so a lookup that finds nothing and leaves the pointer alone gives null.
    // The state table test asserts on that before it touches a widget.
    SelectionEquipmentPopup* Popup() {
        SelectionEquipmentPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::SelectionEquipment, popup);
        return popup;
    }
    // Tells an open popup from a closed one by the controller's stack, which does not depend on
    // the popup object or on its widgets' flags.
    bool Stacked() {
        const auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), PopupIndex::SelectionEquipment) != s.end();
    }
    // As the view's tap opens it: the state follows the item's slot.
    void ShowInfo(const EquipmentModel& item) {
        // Only the guid is passed, so the item must be in the save and its slot must be worn or
        // levelled beforehand. A later change to the data shows up only after another show or a
        // refresh.
        auto shown = Ops::ShowEquipmentInfo(item.guid, {});
        Step(30);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // Goes round the meta game's choice of state, so a test can show what the save does not hold,
    // such as a preview with guid -1 or an Equipped state for an item nobody wears.
    void ShowState(std::shared_ptr<Meta::SelectionEquipmentPopup::State> state) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::SelectionEquipment, std::move(state), {});
        // The show has to finish within these steps, as the next line demands. Tests may therefore
        // read the widgets straight after the call.
        Step(30);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // Clicks the centre of the part's rectangle through the pointer, so the part must be visible
    // and laid out where a player would hit it. The steps afterwards let the action and any hide
    // or refresh it starts run before the test looks.
    void Tap(platform::Component* part) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject())));
        Step(30);
    }
    // Counts the parents too: a button whose own flag is on still reads as off when its row is
    // hidden.
    static bool On(platform::Component* part) { return part->gameObject().activeInHierarchy(); }
    // Picked for the two rows, which are RectTransform fields. It reads the row's own flag, so it
    // tells what the popup set on the row itself, whatever its parents are.
    static bool On(platform::RectTransform* part) { return part->gameObject().activeSelf(); }
    // Reads the tone of the button's image and not whether the button is shown, so it also answers
    // for states where the upgrade button is hidden.
    bool Grey() { return Popup()->btnUpgrade->settings.btnImage->toneIntensity() == 1; }
    // Tops the balance up to the amount instead of adding it, and never takes anything away. With
    // 40 gold owned, asking for 500 adds 460, while asking for 30 changes nothing.
    void OwnResource(ResourceType type, const Id& id, int32_t amount) {
        const int32_t now = Inventories::GetResource(type, id);
        if (amount > now) Inventories::AddResource(Resource(type, id, amount - now));
    }
    void OwnGold(int32_t amount) { OwnResource(ResourceType::Currency, Gold(0).id, amount); }
    // The material is a progression resource told apart by the slot in its id. Slot 0 is the one
    // the sword (101) is worn in, so tests about the sword fund that slot.
    void OwnMaterial(int32_t slot, int32_t amount) {
        OwnResource(ResourceType::Progression, Id(0, slot), amount);
    }
    // Counts the rows of the installed table, so the level follows the shipped data when rows are
    // added or removed.
    int32_t LastLevel() {
        // A slot past the table's last row can go no further.
        return static_cast<int32_t>(
                   Config::Loader::Equipments::EquipmentEnhancementConfig()->Records().size()) +
               1;
    }

    platform::CancellationTokenSource quit;
    platform::GameObject* navigationRoot = nullptr;
    Navigation::Popup::PopupController* controller = nullptr;
};

// ---- the state table ----

TEST_F(SelectionEquipmentPopupTest, EachStateShowsItsButtonsCostRowGreyAndLock) {
    // Two items are needed because Equip describes one that is not worn while the sword sits in
    // the slot.
    const auto sword = Own(101), spare = Own(102);
    Wear(sword);
    // Gold and material both cover the first upgrade, which the cost row test shows as 100 gold
    // and 1 material. Any grey in the table therefore comes from the state and not from a
    // shortage.
    OwnGold(1000);
    OwnMaterial(0, 5);
    struct Case {
        const char* name;
        std::shared_ptr<Meta::SelectionEquipmentPopup::State> state;
        bool equip, unequip, upgrade, buttonRow, costRow, grey, lock;
    };
    const auto c = Ops::GetSelectionController();
    // The preview has guid -1, as it stands for an item not owned, and offers neither buttons nor
    // lock. Equip hides the upgrade button, yet its tone is still grey. MaxLevel keeps the button
    // visible but grey and drops the cost row, so a tap can still bring up the reason.
    const Case cases[] = {
        {"Preview",
         Meta::SelectionEquipmentPopup::State::Preview(EquipmentModel(-1, 101, EquipmentRarity::Epic), c),
         false, false, false, false, false, true, false},
        {"Equip", Meta::SelectionEquipmentPopup::State::Equip(spare, c), true, false, false, true, false,
         true, true},
        {"Equipped", Meta::SelectionEquipmentPopup::State::Equipped(sword, c), false, true, true, true, true,
         false, true},
        {"MaxLevel", Meta::SelectionEquipmentPopup::State::MaxLevel(sword, c), false, true, true, true, false,
         true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ShowState(k.state);
        auto* p = Popup();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(On(p->btnEquip), k.equip);
        EXPECT_EQ(On(p->btnUnequip), k.unequip);
        EXPECT_EQ(On(p->btnUpgrade), k.upgrade);
        EXPECT_EQ(On(p->rectContainerButton), k.buttonRow);
        EXPECT_EQ(On(p->rectContainerCost), k.costRow);
        EXPECT_EQ(Grey(), k.grey);
        EXPECT_EQ(On(p->containerEquipmentInfo->btnLockState), k.lock);
        (void)controller->HidePopupAsync(PopupIndex::SelectionEquipment, {});
        // The hide must run out before the next case is shown, so each state starts from a closed
        // popup and not from the widgets of the one before.
        Step(30);
    }
}

TEST_F(SelectionEquipmentPopupTest, TheCostRowColoursWhatIsShortAndDropsAFreeGoldCost) {
    const auto sword = Own(101);
    Wear(sword);
    // Short of gold only: grey, gold red, material green.
    OwnGold(40);
    // One missing resource is enough for grey: 3 materials cover the cost of 1, but 40 gold does
    // not cover 100. Each amount is coloured on its own, so the material stays green beside the
    // red gold.
    OwnMaterial(0, 3);
    ShowInfo(sword);
    auto* p = Popup();
    EXPECT_TRUE(Grey());
    EXPECT_TRUE(HasText(p->materialCurrency->settings.textValue->text(), "<#9CE357>3</color>/1"))
        << p->materialCurrency->settings.textValue->text();
    EXPECT_TRUE(HasText(p->goldCurrency->settings.textValue->text(), "<#FF5752>40</color>/100"))
        << p->goldCurrency->settings.textValue->text();
    EXPECT_TRUE(On(p->goldCurrency));

    // Enough of both: in colour.
    OwnGold(500);
    (void)controller->HidePopupAsync(PopupIndex::SelectionEquipment, {});
    // The gold was added while the popup was open, so it is closed and shown again to have its
    // costs worked out anew.
    Step(30);
    ShowInfo(sword);
    EXPECT_FALSE(Grey());
}

// A controller of fixed costs: 12 of 30 materials, and a gold cost of 0.
struct FixedCosts final : Meta::ISelectionController {
    // Counts calls only. It lets a test see that a tap reached the controller even though nothing
    // in the save changes.
    int upgrades = 0;
    // The pair holds gold first and material second. Both are Resource, so swapping them would
    // still compile and put each cost in the wrong place.
    Result<std::pair<Resource, Resource>> GetCosts(int32_t) override {
        return Result<std::pair<Resource, Resource>>::Ok(
            {Gold(0), Resource(ResourceType::Progression, Id(0, 0), 30)});
    }
    // Answers by type and ignores the id: 12 for any progression material, 0 for the rest. The 0
    // gold owned still covers the gold cost of 0, so the material is the only shortage.
    int32_t GetCurrentAmountWithCost(ResourceType type, const Id&) override {
        return type == ResourceType::Progression ? 12 : 0;
    }
    LockState GetLockState(int32_t) override { return LockState::Unlocked; }
    platform::Task<> EquipAsync(int32_t, int32_t, platform::CancellationToken) override { co_return; }
    platform::Task<> UnequipAsync(int32_t, int32_t, platform::CancellationToken) override { co_return; }
    platform::Task<> UpgradeAsync(int32_t, int32_t, platform::CancellationToken) override {
        ++upgrades;
        co_return;
    }
    platform::Task<> ToggleLockAsync(int32_t, platform::CancellationToken) override { co_return; }
};

// Differs from FixedCosts in two answers, the error from GetCosts and Locked in place of Unlocked,
// so a test can tell which of the two controllers the popup is showing.
struct FailingCosts final : Meta::ISelectionController {
    Result<std::pair<Resource, Resource>> GetCosts(int32_t) override {
        return Result<std::pair<Resource, Resource>>::Err("Slot index out of range");
    }
    int32_t GetCurrentAmountWithCost(ResourceType, const Id&) override { return 0; }
    LockState GetLockState(int32_t) override { return LockState::Locked; }
    platform::Task<> EquipAsync(int32_t, int32_t, platform::CancellationToken) override { co_return; }
    platform::Task<> UnequipAsync(int32_t, int32_t, platform::CancellationToken) override { co_return; }
    platform::Task<> UpgradeAsync(int32_t, int32_t, platform::CancellationToken) override { co_return; }
    platform::Task<> ToggleLockAsync(int32_t, platform::CancellationToken) override { co_return; }
};

TEST_F(SelectionEquipmentPopupTest, AFreeGoldCostShowsTheMaterialAloneAndAFailedLookupHidesTheRow) {
    const auto sword = Own(101);
    auto fixed = std::make_shared<FixedCosts>();
    // The sword is not worn in the save. The state alone makes the popup show the upgrade button
    // and the cost row, and the costs come from the fixed controller.
    ShowState(Meta::SelectionEquipmentPopup::State::Equipped(sword, fixed));
    auto* p = Popup();
    EXPECT_TRUE(HasText(p->materialCurrency->settings.textValue->text(), "<#FF5752>12</color>/30"))
        << p->materialCurrency->settings.textValue->text();
    EXPECT_FALSE(On(p->goldCurrency));
    EXPECT_TRUE(On(p->materialCurrency));
    EXPECT_TRUE(Grey());
    // A grey button still asks the controller.
    Tap(p->btnUpgrade);
    // Exactly one call for one tap. The grey tone is a look and does not switch the button off:
    // turning the upgrade down is left to the controller.
    EXPECT_EQ(fixed->upgrades, 1);

    // A tap on a cost shows its tooltip (the element is the one registered); a second hides it.
    using Quendar::Core::Utils::GlobalTooltipController;
    // The registered tooltip is shared static state. The second tap below checks the toggle and
    // also leaves nothing registered for the tests that follow.
    Tap(p->materialCurrency);
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(),
              static_cast<Quendar::Core::Utils::ITooltipProcessor*>(p->materialCurrency));
    Tap(p->materialCurrency);
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);

    // Shown over the popup that is still open, so p stays in use and the row seen a moment ago has
    // to be switched off again.
    ShowState(Meta::SelectionEquipmentPopup::State::Equipped(sword, std::make_shared<FailingCosts>()));
    EXPECT_FALSE(On(p->rectContainerCost));
    EXPECT_TRUE(Grey());
    // A failed cost lookup does not stop the set-up: the header is still filled, and its lock icon
    // agrees with the Locked this controller answers.
    EXPECT_TRUE(p->containerEquipmentInfo->imageLock->gameObject().activeSelf());
}

// ---- actions through the real controller ----

TEST_F(SelectionEquipmentPopupTest, GreyAndLastLevelUpgradesToastTheControllersReason) {
    // No gold or material is granted here, so the first tap fails on what is owned, well before
    // the last level matters.
    const auto sword = Own(101);
    Wear(sword);
    ShowInfo(sword);
    Tap(Popup()->btnUpgrade);
    // Comparing the whole list also catches a second toast for the same tap.
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Not enough materials!"});
    (void)controller->HidePopupAsync(PopupIndex::SelectionEquipment, {});
    Step(30);
    // Emptied so that the comparison after the second tap sees only the toast from that tap.
    toasts->shown.clear();
    // Written straight into the data, which the popup does not notice by itself. The popup was
    // closed just before, and ShowInfo then picks the MaxLevel state from the slot's new level.
    API::GetCurrentData()->slots[0].level = LastLevel();
    ShowInfo(sword);
    ASSERT_TRUE(Popup()->popupState()->HasFlagFast(Meta::SelectionEquipmentPopup::Functions::MaxLevel));
    EXPECT_EQ(Popup()->containerEquipmentInfo->textSlotLevel->text(), "Lv. Max");
    Tap(Popup()->btnUpgrade);
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Slot level cannot be upgraded"});
}

// Follows an equip from a tap in the view's list to its results in four places: the popup's stack,
// the save's slot, the view's slot label and the list.
TEST_F(SelectionEquipmentPopupTest, EquipHidesThePopupAndRefreshesTheView) {
    const auto sword = Own(101);
    Open();
    EXPECT_EQ(LevelText(0), "");
    // Goes through the list's own item and not ShowInfo, so the view's tap handling is covered
    // too. The sword is the only item granted here, which makes the first entry the right one.
    TapNode(Grid().GetFirstEquipment()->gameObject());
    Step(30);
    ASSERT_TRUE(Stacked());
    ASSERT_TRUE(On(Popup()->btnEquip));
    Tap(Popup()->btnEquip);
    EXPECT_FALSE(Stacked());
    EXPECT_EQ(API::GetCurrentData()->slots[0].guid, sword.guid);
    EXPECT_EQ(LevelText(0), "Lv.1");
    // A worn item leaves the list, so with one item owned the list ends up empty.
    EXPECT_TRUE(ListGuids().empty());
}

TEST_F(SelectionEquipmentPopupTest, AnUpgradeRefreshesInPlaceWithoutMotionAndTheLockFlips) {
    const auto sword = Own(101);
    Wear(sword);
    // Set before the popup is shown, so the header starts at Lv.4 and one tap must bring it to
    // exactly 5.
    API::GetCurrentData()->slots[0].level = 4;
    OwnGold(100000);
    OwnMaterial(0, 10);
    ShowInfo(sword);
    auto* p = Popup();
    EXPECT_EQ(p->containerEquipmentInfo->textSlotLevel->text(), "Lv.4");
    // The first showing comes with the motion. The same flag has turned false after the upgrade,
    // which tells a refresh in place from a hide followed by a new show.
    EXPECT_TRUE(p->isMotion());
    Tap(p->btnUpgrade);
    EXPECT_EQ(API::GetCurrentData()->slots[0].level, 5);
    EXPECT_EQ(p->containerEquipmentInfo->textSlotLevel->text(), "Lv.5");
    EXPECT_FALSE(p->isMotion());
    EXPECT_TRUE(Stacked());

    // The lock toggle: the controller saves it and the face flips.
    auto* info = p->containerEquipmentInfo;
    // Read after the upgrade's refresh, so the comparison covers the lock tap alone. The two icons
    // are opposites: if the lock was on before, it must now be off and the unlocked icon on, and
    // the other way round.
    const bool lockedBefore = info->imageLock->gameObject().activeSelf();
    Tap(info->btnLockState);
    EXPECT_NE(info->imageLock->gameObject().activeSelf(), lockedBefore);
    EXPECT_NE(info->imageUnlock->gameObject().activeSelf(), !lockedBefore);
    EXPECT_EQ(info->state().lockState, lockedBefore ? LockState::Locked : LockState::Unlocked);
}

TEST_F(SelectionEquipmentPopupTest, AnUnknownItemLogsAndKeepsTheListsAndAWrongStateIsACastError) {
    const auto sword = Own(101);
    ShowState(Meta::SelectionEquipmentPopup::State::Equip(sword, Ops::GetSelectionController()));
    auto* p = Popup();
    const auto skills = p->containerEquipmentSkills->states().size();
    // Capturing starts after the valid show, so only what the next set-up logs is examined.
    platform::ConsoleCapture console;
    // Calls the popup directly, without the controller, on an item id the tables do not hold. The
    // failure is logged, and the content from the earlier show stays: the same number of skills
    // and the sword's name.
    auto setup =
        p->SetupAsync(Meta::SelectionEquipmentPopup::State::Equip(
                          EquipmentModel(7, 999, EquipmentRarity::Common), Ops::GetSelectionController()),
                      {});
    Step(2);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Record not found"));
    EXPECT_EQ(p->containerEquipmentSkills->states().size(), skills);
    EXPECT_EQ(p->containerEquipmentInfo->textName->text(), "Claw Cutter");

    // The base class's empty state is not this popup's State. The cast error ends up in the
    // returned task, so it is looked for with IsFaulted after a step and not caught here.
    auto wrong = p->SetupAsync(Navigation::Popup::BasePopup::Empty(), {});
    Step();
    ASSERT_TRUE(wrong.IsFaulted());
}

// ---- layout ----

TEST_F(SelectionEquipmentPopupTest, ThePanelGrowsWithTheListsUpTo1600AndThenScrolls) {
    // The helmet: two stats and five skills of one row height (125) each.
    const auto helm = Own(201);
    // The helmet has enough rows to bring the panel close to its limit, so the same lists fit in a
    // preview and overflow once the cost and button rows are added.
    Wear(helm);
    struct Case {
        const char* name;
        std::shared_ptr<Meta::SelectionEquipmentPopup::State> state;
        float panel, view, content;
        bool scrolls;
    };
    const auto c = Ops::GetSelectionController();
    // The preview's 1377 has the 32 of kPreviewBottom where the rows would be, so 1377 - 32 + 132
    // + 150 = 1627. The cap at 1600 takes the missing 27 from the scrolling view: with the rows it
    // would have kept 1025, and it gets 998. The content is 1009 high in both cases, so it fits in
    // 1025 and must scroll in 998.
    const Case cases[] = {
        {"Preview", Meta::SelectionEquipmentPopup::State::Preview(helm, c), 1377, 1025, 1009, false},
        // The cost row (100 + 32) and the button row (150): 1627, capped.
        {"Equipped", Meta::SelectionEquipmentPopup::State::Equipped(helm, c), 1600, 998, 1009, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The second case is shown without closing the first, so the panel must also be resized
        // correctly when the popup is already open.
        ShowState(k.state);
        auto* p = Popup();
        EXPECT_FLOAT_EQ(p->containerBasicStat->Height(), 240);
        EXPECT_FLOAT_EQ(p->containerEquipmentSkills->Height(), 80 + 5 * 125);
        EXPECT_FLOAT_EQ(p->rectContent->rect().height, k.panel);
        EXPECT_FLOAT_EQ(platform::AsRect(&p->scrollRect->gameObject())->rect().height, k.view);
        EXPECT_FLOAT_EQ(p->scrollRect->content()->rect().height, k.content);
        EXPECT_EQ(p->scrollRect->settings().vertical, k.scrolls);
        if (k.scrolls) {
            EXPECT_FLOAT_EQ(p->scrollRect->verticalNormalizedPosition(), 1);
        }
        // The skills hang below the stats, with y falling downwards: 32 from the top, the 240 of
        // the stats and a gap of 24 give -296.
        EXPECT_FLOAT_EQ(platform::AsRect(&p->containerEquipmentSkills->gameObject())->anchoredPosition().y,
                        -32 - (240 + 24));
    }
}

// Makes text of a chosen length with spaces in it, so it can wrap: 120 words come to 600
// characters.
std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "word ";
    return text;
}

TEST_F(SelectionEquipmentPopupTest, ALongSkillTextGrowsItsRow) {
    // The comma keeps the order: the popup has to be shown before Popup can find it. The item is
    // of no interest, since its skills are replaced below.
    auto* p = (ShowState(Meta::SelectionEquipmentPopup::State::Preview(
                   EquipmentModel(-1, 101, EquipmentRarity::Common), Ops::GetSelectionController())),
               Popup());
    auto& skills = *p->containerEquipmentSkills;
    std::vector<EquipmentSkills::EquipmentSkillsElementState> states;
    // Only the row at index 2 gets a long text, so the short rows beside it show that the growth
    // stays within one row.
    for (int i = 0; i < 6; ++i)
        states.push_back({i, Rarity::Common, i == 2 ? Words(120) : Words(2), LockState::Unlocked});
    (void)skills.SetupSkillsAsync(states, {});
    // Sizes are brought up to date by this call after new states are set, and the heights below
    // are read only after it.
    skills.RefreshSize();
    auto* row = skills.skillsElements()[2];
    EXPECT_GT(row->Height(), 125.0f);
    // The long row is exactly as high as its text needs, while a short one keeps the minimum of
    // 125.
    EXPECT_FLOAT_EQ(row->Height(), row->textDescription->preferredHeight());
    EXPECT_FLOAT_EQ(skills.skillsElements()[0]->Height(), 125.0f);
}

// ---- the header ----

TEST_F(SelectionEquipmentPopupTest, TheHeaderNamesTheRarityWithItsSubTierAndTintsTheTag) {
    struct Case {
        EquipmentRarity rarity;
        std::string text;
        std::string tint;
    };
    // The text colour and the tag's tint are separate values. Mythic is the case that proves it,
    // with the light text colour of Legendary but a tint of its own. The plain Epic shows that no
    // number is added without a sub-tier.
    const Case cases[] = {{EquipmentRarity::Legendary2, "<#FFF8A8>Legendary +2", "#FFF8A8"},
                          {EquipmentRarity::Epic1, "<#F5DCFF>Epic +1", "#F5DCFF"},
                          {EquipmentRarity::Mythic4, "<#FFF8A8>Mythic +4", "#F68A60"},
                          {EquipmentRarity::Epic, "<#F5DCFF>Epic", "#F5DCFF"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ShowState(Meta::SelectionEquipmentPopup::State::Preview(EquipmentModel(-1, 101, k.rarity),
                                                                Ops::GetSelectionController()));
        auto* info = Popup()->containerEquipmentInfo;
        EXPECT_EQ(info->textRarity->text(), k.text);
        // The colour tag is left open on purpose of the expected text: it runs to the end, so
        // rarity and sub-tier share one colour.
        EXPECT_EQ(info->textRarity->text().find("</color>"), std::string::npos);
        EXPECT_EQ(info->imageTagSymbolIcon->color(), *platform::Color::FromHex(k.tint));
        EXPECT_EQ(info->textTagType->text(), "Weapon");
        EXPECT_EQ(info->textName->text(), "Claw Cutter");
    }
    auto* info = Popup()->containerEquipmentInfo;
    // The popup is still open from the last case. Of the three lock states this one is drawn as
    // locked, so only Unlocked may show the open icon.
    info->UpdateLockState(LockState::CanBeUnlocked);
    EXPECT_TRUE(info->imageLock->gameObject().activeSelf());
    EXPECT_FALSE(info->imageUnlock->gameObject().activeSelf());
    // The card does not answer a tap, and a lock tap without a callback does nothing.
    EXPECT_FALSE(static_cast<bool>(info->equipmentElement->state()->onClick()));
    info->OnClickLockState();
}

// ---- the lists ----

TEST_F(SelectionEquipmentPopupTest, SkillsListAllFiveListsLockedAboveTheTierAndStatsReuseRows) {
    struct Case {
        EquipmentRarity rarity;
        std::vector<LockState> locks;
    };
    using L = LockState;
    // A skill is open when its own rarity is not above the item's tier; its place in the list does
    // not count. With Epic1 only the Legendary skill at index 3 is locked, and the Epic one after
    // it is open. With Common just the first skill is open.
    const Case cases[] = {
        {EquipmentRarity::Epic1, {L::Unlocked, L::Unlocked, L::Unlocked, L::Locked, L::Unlocked}},
        {EquipmentRarity::Common, {L::Unlocked, L::Locked, L::Locked, L::Locked, L::Locked}}};
    for (const Case& k : cases) {
        const auto states =
            EquipmentSkills::ContainerEquipmentSkills::GetStates(EquipmentModel(1, 101, k.rarity));
        ASSERT_EQ(states.size(), 5u);
        std::vector<LockState> locks;
        for (const auto& s : states) locks.push_back(s.lockState);
        EXPECT_EQ(locks, k.locks);
        // Checked for both rarities, so a locked skill keeps its full description.
        EXPECT_EQ(states[3].description, "+40% attack.");
        EXPECT_EQ(states[4].index, 4);
    }
    // Item 101 lists 3035, 3001, 3026, 3054, 3048: Common, Uncommon, Epic, Legendary, Epic.
    const auto epic =
        EquipmentSkills::ContainerEquipmentSkills::GetStates(EquipmentModel(1, 101, EquipmentRarity::Epic1));
    // The state carries the skill's own rarity: this item is Epic1, yet the entry reads Legendary.
    EXPECT_EQ(epic[3].rarity, Rarity::Legendary);

    // A missing skill id is skipped with a warning naming it.
    platform::ConsoleCapture console;
    // This overload takes the ids directly, so an id without a record can be mixed in. The valid
    // one must survive, leaving one state from two ids.
    const auto some = EquipmentSkills::ContainerEquipmentSkills::GetStates(0, {3035, 9999}, Rarity::Mythic);
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Warning),
              std::vector<std::string>{"Equipment skill not found: 9999"});
    EXPECT_EQ(some.size(), 1u);

    // Stats: a shorter list after a longer one hides the extra rows and the last divider.
    ShowState(Meta::SelectionEquipmentPopup::State::Preview(EquipmentModel(-1, 201, EquipmentRarity::Common),
                                                            Ops::GetSelectionController()));
    auto& stats = *Popup()->containerBasicStat;
    ASSERT_EQ(stats.statElements().size(), 2u);  // the helmet's two stats
    EXPECT_FLOAT_EQ(stats.Height(), 240);
    EXPECT_EQ(stats.statElements()[0]->imageBackground->color(),
              BasicStat::BasicStatElement::EvenBackgroundColor);
    EXPECT_EQ(stats.statElements()[1]->imageBackground->color(),
              BasicStat::BasicStatElement::OddBackgroundColor);
    EXPECT_EQ(stats.statElements()[0]->textStatTitle->text(), "MaxHealth");
    // A divider stands only between two rows: with two stats the first is on and the one after the
    // last row is off.
    EXPECT_TRUE(stats.divideElements()[0]->activeSelf());
    EXPECT_FALSE(stats.divideElements()[1]->activeSelf());
    (void)stats.SetupAsync({{StatModel(StatType::CriticalDamage, 0.15f)}}, {});
    stats.RefreshSize();
    // The second row is kept and switched off for later use, so the number of elements tells how
    // many rows were ever needed and not how many are visible.
    EXPECT_EQ(stats.statElements().size(), 2u);
    EXPECT_FALSE(stats.statElements()[1]->gameObject().activeSelf());
    EXPECT_FALSE(stats.divideElements()[0]->activeSelf());
    // Each row adds 80 to a fixed 80: one stat gives 160 and two give 240. An empty list does not
    // keep the fixed part; below it gives 0 and the whole block is switched off.
    EXPECT_FLOAT_EQ(stats.Height(), 160);
    EXPECT_EQ(stats.statElements()[0]->textStatValue->text(), "0.15");
    (void)stats.SetupAsync({}, {});
    stats.RefreshSize();
    EXPECT_FLOAT_EQ(stats.Height(), 0);
    EXPECT_FALSE(stats.gameObject().activeSelf());
}

TEST_F(SelectionEquipmentPopupTest, StatValuesAreInvariantUnderAGermanLocale) {
    // Installing a copy of the current global locale changes nothing and returns the one in force,
    // which is kept to be put back at the end.
    const std::locale before = std::locale::global(std::locale());
    try {
        // The constructor throws when the system lacks this locale. The global one has not been
        // replaced at that point, so the skip has nothing to restore.
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale here";
    }
    // German writes a decimal comma, so formatting by the global locale would give 0,15.
    EXPECT_EQ(BasicStat::BasicStatElement::FormatValue(0.15f), "0.15");
    EXPECT_EQ(BasicStat::BasicStatElement::FormatValue(12), "12");
    // The global locale belongs to the whole process. The checks above are EXPECT, which carry on
    // after a failure, so this line is still reached and later tests get their locale back.
    std::locale::global(before);
}

TEST_F(SelectionEquipmentPopupTest, StatValuesReadAsTheNumberASumOfFloatsStandsFor) {
    float sum = 0;
    for (int i = 0; i < 12; ++i) sum += 30.1f;  // 361.20004 in floats
    // The sum lands just above 361.2 and the second value just below, and both must read 361.2.
    // Seven significant digits suit every row: they drop that noise but keep 1234567 whole, where
    // six would lose its last digit. Whole numbers have no decimal point.
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{{sum, "361.2"},
                                                                                {361.19998f, "361.2"},
                                                                                {0.15f, "0.15"},
                                                                                {12, "12"},
                                                                                {-2.5f, "-2.5"},
                                                                                {1234567, "1234567"},
                                                                                {0, "0"}})
        EXPECT_EQ(BasicStat::BasicStatElement::FormatValue(value), text) << value;
}

// ---- the tutorial ----

class SelectionTutorialTest : public SelectionEquipmentPopupTest {
protected:
    // Set in the constructor because the test framework runs SetUp after it, so the flag is
    // already there when the fixtures set themselves up.
    SelectionTutorialTest() { tutorialPending = true; }
};

TEST_F(SelectionTutorialTest, TheEquipTutorialStepsOnEquipFinishesThenEquipsAndSkipsAPreview) {
    // The chest tutorial is marked as done first, and the next line makes sure that the equip
    // tutorial is still open and can start.
    Tutorials::FinishTutorial(TutorialsType::OpenSilverChest);
    ASSERT_FALSE(Tutorials::IsFinishTutorial(TutorialsType::EquipEquipment));
    // A preview (a chest's result) sets no step on a hidden button.
    ShowState(Meta::SelectionEquipmentPopup::State::Preview(EquipmentModel(-1, 101, EquipmentRarity::Common),
                                                            Ops::GetSelectionController()));
    Step(5);
    EXPECT_TRUE(overlay->runs.empty());
    // The preview must not use the tutorial up either, or it would be gone when the sword is shown
    // below.
    EXPECT_FALSE(Tutorials::IsFinishTutorial(TutorialsType::EquipEquipment));
    (void)controller->HidePopupAsync(PopupIndex::SelectionEquipment, {});
    Step(30);

    const auto sword = Own(101);
    ShowInfo(sword);
    Step(5);
    // One run with one step, counted over the whole test, so it also confirms that the preview
    // added none.
    ASSERT_EQ(overlay->runs.size(), 1u);
    ASSERT_EQ(overlay->runs[0].size(), 1u);
    // The test itself taps nothing: showing the item is enough for the tutorial to pass its step,
    // be marked as finished and equip the sword, which closes the popup.
    EXPECT_TRUE(Tutorials::IsFinishTutorial(TutorialsType::EquipEquipment));
    EXPECT_EQ(API::GetCurrentData()->slots[0].guid, sword.guid);
    EXPECT_FALSE(Stacked());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup::SelectionEquipment

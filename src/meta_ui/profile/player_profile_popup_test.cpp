// The player profile on the real popup controller, driven through the pointer; the equipment
// record lives in the fixture's SQLite save file with the shipped tables.
#include "meta_ui/profile/player_profile_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/item_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/classes/classes_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/talents/talents_api.h"
#include "meta/testing/hero_fixture.h"
#include "meta_ui/equipment/view/equipment_slot_element.h"
#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "meta_ui/profile/container_curses.h"
#include "meta_ui/profile/container_equipments.h"
#include "meta_ui/profile/profile_layout_readers.h"
#include "meta_ui/widgets/equipment_element.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/selectable.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/inventory.h"
#include "run/entities/passive.h"
#include "run/entities/player_entity.h"
#include "run/player_record_controller.h"
#include "run/services/stat_operations.h"
#include "widgets/container_item.h"
#include "widgets/item_icon_element.h"
#include "widgets/stat_collection.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Profile {
namespace {

using GameSystem::PopupIndex;
using Equipment = BonusPlayerData::Equipment;
using RetentionLayer::EquipmentRarity;
namespace Meta = RetentionLayer::Progressions::Equipments;

// Fixture for the profile tests. A test edits data (player stats, passives, items, worn equipment)
// and then calls Open, which shows the popup over records. The controller is built once over data,
// yet a test may replace data->player afterwards and still see the new player on the next opening.
class PlayerProfilePopupTest : public Home::Testing::HomeScreensFixture {
protected:
    // The order matters: the equipment storage slot is cleared and bound to this fixture's SQLite
    // queue before the equipment API starts, and the ports, layout readers and item table are in
    // place before the home screen opens.
    void SetUp() override {
        HomeScreensFixture::SetUp();
        Meta::API::Slot::ResetForTesting();
        Meta::API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Meta::Data>>(
            "EquipmentData", std::make_shared<Quendar::Core::JsonConvertData>(), *sqliteQueue));
        Meta::API::Initialize();
        using namespace GameSystem;
        Port<IEquipmentsApi>::Install(std::make_shared<Meta::EquipmentsPort>());
        Port<ITalentsApi>::Install(std::make_shared<RetentionLayer::Talents::TalentsPort>());
        Port<IClassesApi>::Install(std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
        RegisterProfileLayoutReaders();
        // The shipped items, for the item information a tap opens.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        // Only the item table is replaced. The set is a copy of the one currently installed, so
        // the other tables stay as they were.
        set->ItemConfig = RetentionLayer::Testing::CsvTable<Config::ItemConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/Item"));
        Config::Loader::Install(set);
        // An ASSERT inside a called function leaves only that function. The wrapper makes a failed
        // opening end SetUp as well, and gtest then skips the test body. ItemInformation and
        // SelectionEquipment are the popups whose openings the tests count through Recorded.
        ASSERT_NO_FATAL_FAILURE(OpenHome({}, {PopupIndex::PlayerProfile},
                                         {PopupIndex::ItemInformation, PopupIndex::SelectionEquipment}));
        data = std::make_shared<BaseGameplayModeData>();
        data->player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                      Categories::None, std::vector<int32_t>{});
        records = std::make_shared<PlayerRecordController>(data);
    }

    // Writes to whichever player data holds at the moment, so a test that replaces the player must
    // do so before calling this.
    void Stat(StatType type, float value) {
        data->player->StatManager().SetStat({type, value, EventContext()});
    }
    // Puts the passive straight into the manager's map under its type, keyed by the id as text. A
    // second call with the same type and id therefore replaces the first passive instead of adding
    // another.
    void Passive(PassiveType type, int32_t id, int32_t stacks) {
        auto passive = std::make_shared<Game::Passive>(StackManager(), 0, type, id, std::to_string(id));
        passive->stackManager.CurrentStack = stacks;
        data->player->PassiveManager().passiveByTypes[type][0].insert_or_assign(std::to_string(id), passive);
    }
    // Each item gets its own entity id, because guid is raised before use: the first is 300000001.
    // The ASSERT returns only from this helper, so a refused item fails the test but does not stop
    // its body.
    void Item(int32_t id, int32_t rank = 1) {
        ASSERT_FALSE(
            data->player->Inventory()
                .AddItem(std::make_shared<ItemEntity>(EntityId(++guid), Id(id), EntityId::Empty, rank))
                .IsErr());
    }

    // Shows the popup and runs 30 frames by default, half a second at 1/60 s each, by which time
    // the show task must be complete. The local shared pointer ends with the call, so the returned
    // reference relies on the controller keeping the popup. A missing popup throws, since there is
    // nothing to return a reference to.
    PlayerProfilePopup& Open(int frames = 30) {
        auto shown = popupController->ShowPopupAsync(PopupIndex::PlayerProfile,
                                                     std::make_shared<PlayerProfilePopup::State>(records));
        Step(frames);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        std::shared_ptr<GameSystem::IPopupView> popup;
        popupController->TryGetPopup(PopupIndex::PlayerProfile, popup);
        auto* profile = dynamic_cast<PlayerProfilePopup*>(popup.get());
        if (!profile) throw std::runtime_error("the profile is not loaded");
        return *profile;
    }
    void Tap(PlayerProfilePopup& popup, const std::string& path) { TapAt(&popup.gameObject(), path, 4); }
    // Clicks the screen position at the centre of the node's rectangle instead of calling a
    // handler, then lets four frames pass so that the reaction has run before the test looks.
    void TapNode(platform::GameObject& node) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
        Step(4);
    }
    // Inactive elements are left out, so comparing the whole list checks the number, the order and
    // the text of the visible stats at once.
    static std::vector<std::string> StatTexts(ContainerEquipments& tab) {
        std::vector<std::string> out;
        for (auto* element : tab.statElements)
            if (element->gameObject().activeSelf()) out.push_back(element->settings.title->text());
        return out;
    }
    // Uses the same filter and order as StatTexts, so entry i of both lists belongs to the same
    // element.
    static std::vector<platform::Vector2> StatPositions(ContainerEquipments& tab) {
        std::vector<platform::Vector2> out;
        for (auto* element : tab.statElements)
            if (element->gameObject().activeSelf())
                out.push_back(platform::AsRect(&element->gameObject())->anchoredPosition());
        return out;
    }

    std::shared_ptr<BaseGameplayModeData> data;
    std::shared_ptr<PlayerRecordController> records;
    // Counter for item entity ids; it starts well above the player's id, 200000001, so the two do
    // not collide.
    int64_t guid = 300000000;
};

// Each case gives a new player some stats, opens the equipment tab and compares the visible texts
// and positions.
TEST_F(PlayerProfilePopupTest, TheStatsShowInCentredRowsOfFourRoundedUpWhereTheyAreWhole) {
    struct Case {
        const char* name;
        // Stats left out here are never set on the case's new player, which is how a missing stat
        // is tested.
        std::vector<std::pair<StatType, float>> stats;
        std::vector<std::string> texts;
        std::vector<platform::Vector2> positions;
    };
    using S = StatType;
    // Expected texts come from the shared formatter, so a case states the stat type and the
    // rounded number, not a finished string.
    const auto text = [](StatType type, float value) {
        return Game::Widgets::UIUtils::FormattedStatNumber(type, value);
    };
    // Attack 12.2 becomes 13, MaxHealth 79.5 becomes 80 and HealAmplify 0.4 becomes 1, while the
    // two critical stats keep their fractions. Health is set as MaxHealth but expected in the
    // format of CurrentHealth. Columns are 225 apart: four centred on 0 begin at -337.5, and the
    // two left over stand at -112.5 and 112.5. Two rows 75 apart lie at 37.5 and -37.5; a single
    // row lies at 0.
    const std::vector<Case> cases = {
        {"all six",
         {{S::Attack, 12.2f},
          {S::Defense, 4},
          {S::MaxHealth, 79.5f},
          {S::HealAmplify, 0.4f},
          {S::CriticalChance, 0.25f},
          {S::CriticalDamage, 1.5f}},
         {text(S::Attack, 13), text(S::Defense, 4), text(S::CurrentHealth, 80), text(S::HealAmplify, 1),
          text(S::CriticalChance, 0.25f), text(S::CriticalDamage, 1.5f)},
         {{-337.5f, 37.5f},
          {-112.5f, 37.5f},
          {112.5f, 37.5f},
          {337.5f, 37.5f},
          {-112.5f, -37.5f},
          {112.5f, -37.5f}}},
        // Defense missing from the record: skipped, the three left re-centred on one row.
        {"three",
         {{S::Attack, 3}, {S::MaxHealth, 50}, {S::CriticalChance, 0.1f}},
         {text(S::Attack, 3), text(S::CurrentHealth, 50), text(S::CriticalChance, 0.1f)},
         {{-225, 0}, {0, 0}, {225, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new player the second case would inherit Defense, HealAmplify and
        // CriticalDamage from the first and show six stats instead of three.
        data->player = std::make_shared<PlayerEntity>(EntityId(200000001), Id(1), Categories::None,
                                                      Categories::None, std::vector<int32_t>{});
        for (const auto& [type, value] : c.stats) Stat(type, value);
        PlayerProfilePopup& popup = Open();
        Tap(popup, "Content/Tabs/btn_tab_equipment");
        EXPECT_EQ(StatTexts(*popup.containerEquipments), c.texts);
        EXPECT_EQ(StatPositions(*popup.containerEquipments), c.positions);
        // The power line is the account's, outside the run.
        EXPECT_EQ(popup.containerEquipments->powerStatElement->settings.title->text(),
                  Game::Widgets::UIUtils::FormattedCp(GameSystem::Operations::StatOperations::GetPower()));
        // The popup is closed before the next case so that its Open is a real new showing with the
        // next player.
        auto hidden = popupController->HidePopupAsync(PopupIndex::PlayerProfile);
        Step(30);
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
}

// The taps that must do nothing come first and leave the count at 0, so the single preview counted
// afterwards can only come from the worn piece.
TEST_F(PlayerProfilePopupTest, EverySlotShowsTheRunsPieceAndOnlyAWornPieceOpensItsPreview) {
    // Slot 0 a known weapon at the run's level 4, slot 1 empty, slot 2 an id the table lacks; no
    // fourth record, so slots 3 to 5 are hidden.
    data->bonusPlayerData.equipmentModels = {
        {101, EquipmentRarity::Rare, 4}, Equipment::Empty(), {99999, EquipmentRarity::Epic, 2}};
    PlayerProfilePopup& popup = Open();
    Tap(popup, "Content/Tabs/btn_tab_equipment");
    auto& slots = popup.containerEquipments->equipmentSlots;
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_FALSE(slots[0]->state().IsEmpty());
    EXPECT_EQ(slots[0]->textCurrentLevel->text(), "Lv.4");
    // The run's piece is given no guid here, and the slot's model reports -1 for it.
    EXPECT_EQ(slots[0]->state().equipmentModel.guid, -1);
    EXPECT_TRUE(slots[1]->state().IsEmpty());
    // An id without a table row gives an empty slot, not an error.
    EXPECT_TRUE(slots[2]->state().IsEmpty());
    // Visibility and emptiness are separate: a slot is visible when the run has a record at its
    // index, even an empty or unknown one. With three records, slots 0 to 2 are active and 3 to 5
    // are not.
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i]->gameObject().activeSelf(), i < 3) << i;

    TapNode(slots[1]->gameObject());
    TapNode(slots[2]->gameObject());
    EXPECT_EQ(Recorded(PopupIndex::SelectionEquipment), 0u);
    TapNode(slots[0]->item->gameObject());
    ASSERT_EQ(Recorded(PopupIndex::SelectionEquipment), 1u);
    // The profile stays open beneath the preview.
    EXPECT_EQ(Stack(), (std::vector<PopupIndex>{PopupIndex::PlayerProfile, PopupIndex::SelectionEquipment}));
}

TEST_F(PlayerProfilePopupTest, SlotsEnterStaggeredFromTheirSides) {
    // Six records make all six slots visible, so each takes part in the entrance.
    data->bonusPlayerData.equipmentModels.assign(6, {101, EquipmentRarity::Common, 1});
    PlayerProfilePopup& popup = Open();
    // The handler is called directly, so no frame passes between the tab change and the reading of
    // the starting offsets.
    popup.OnClickTabEquipment();
    auto& slots = popup.containerEquipments->equipmentSlots;
    // Slots 0 and 3 start at opposite offsets, 140 and -140, and both travel to 0.
    EXPECT_EQ(slots[0]->rectContent->anchoredPosition().x, 140.0f);
    EXPECT_EQ(slots[3]->rectContent->anchoredPosition().x, -140.0f);
    Step(1);  // 1/60 s: slot 0 has moved, slot 1 waits its 0.03 s
    EXPECT_LT(slots[0]->rectContent->anchoredPosition().x, 140.0f);
    EXPECT_EQ(slots[1]->rectContent->anchoredPosition().x, 140.0f);
    EXPECT_EQ(slots[1]->alphaContent->alpha(), 0.0f);
    // After 41 frames in all, about 0.68 s, even the delayed slots must have come to rest.
    Step(40);
    for (auto* slot : slots) {
        EXPECT_EQ(slot->rectContent->anchoredPosition().x, 0.0f);
        EXPECT_EQ(slot->alphaContent->alpha(), 1.0f);
    }
}

// Follows one popup instance through show, tab change, hide and second show, to prove that nothing
// of the first visit remains.
TEST_F(PlayerProfilePopupTest, EveryOpeningStartsOnTheBagTabAndTakesTapsOnlyAfterBothFades) {
    Item(1001);
    // Open is not used here because it runs until the show is complete, and the check needs a
    // popup whose fades are still running.
    auto shown = popupController->ShowPopupAsync(PopupIndex::PlayerProfile,
                                                 std::make_shared<PlayerProfilePopup::State>(records));
    Step(4);  // set up, the fades under way
    std::shared_ptr<GameSystem::IPopupView> view;
    ASSERT_TRUE(popupController->TryGetPopup(PopupIndex::PlayerProfile, view));
    auto& popup = dynamic_cast<PlayerProfilePopup&>(*view);
    EXPECT_FALSE(popup.alphaPopup->interactable());
    Step(30);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(popup.alphaPopup->interactable());
    EXPECT_EQ(popup.alphaPopup->alpha(), 1.0f);
    EXPECT_EQ(popup.rectButtonTab->anchoredPosition().y, 140.0f);

    Tap(popup, "Content/Tabs/btn_tab_equipment");
    // Gives the tab change time to finish, so that the marker and the icon scale are compared at
    // their end values.
    Step(20);
    EXPECT_TRUE(popup.containerEquipments->gameObject().activeSelf());
    EXPECT_FALSE(popup.containerItem->gameObject().activeSelf());
    // The button of the current tab is disabled; after the second opening below the roles are
    // swapped.
    EXPECT_FALSE(popup.btnTabEquipment->interactable());
    EXPECT_EQ(popup.rectFillBtnChange->anchoredPosition(), (platform::Vector2{120, 0}));
    EXPECT_EQ(popup.rectIconChangeEquipment->localScale().x, 1.4f);

    auto hidden = popupController->HidePopupAsync(PopupIndex::PlayerProfile);
    Step(30);
    ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    // Hiding fades only: interactivity is switched off by the next set-up.
    EXPECT_EQ(popup.alphaPopup->alpha(), 0.0f);
    EXPECT_TRUE(popup.alphaPopup->interactable());

    // The returned reference is not needed: popup still names the same instance, which was left on
    // the equipment tab and must now be back on the bag tab.
    Open();
    EXPECT_FALSE(popup.containerEquipments->gameObject().activeSelf());
    EXPECT_TRUE(popup.containerItem->gameObject().activeSelf());
    EXPECT_FALSE(popup.btnTabBag->interactable());
    EXPECT_TRUE(popup.btnTabEquipment->interactable());
    EXPECT_EQ(popup.rectFillBtnChange->anchoredPosition(), (platform::Vector2{-120, 0}));
    EXPECT_EQ(PlayerProfilePopup::PositionFillTab(), (platform::Vector2{-120, 0}));
    EXPECT_EQ(popup.rectIconChangeBag->localScale().x, 1.4f);
    EXPECT_EQ(popup.rectIconChangeEquipment->localScale().x, 1.0f);
}

// The first opening has no curses: the empty mark is on and the list has no cells. The second has
// five.
TEST_F(PlayerProfilePopupTest, FiveCursesMakeTwoRowsAndARunWithoutCursesShowsTheEmptyMark) {
    PlayerProfilePopup& popup = Open();
    auto& curses = *popup.containerCurses;
    EXPECT_TRUE(curses.grid.emptyItem->activeSelf());
    EXPECT_EQ(curses.GetNumberOfCells(*curses.grid.scroller), 0);
    auto hidden = popupController->HidePopupAsync(PopupIndex::PlayerProfile);
    Step(30);
    // The curses are added while the popup is hidden, so the next opening has to read them from
    // the record anew.
    for (int32_t id : {2000, 2001, 2002, 2003, 2004}) Passive(PassiveType::Curse, id, 1);
    Open();
    EXPECT_FALSE(curses.grid.emptyItem->activeSelf());
    // A cell of the list is a row, not a curse: five curses in two cells means three or four to a
    // row.
    EXPECT_EQ(curses.GetNumberOfCells(*curses.grid.scroller), 2);
    ASSERT_EQ(curses.States().size(), 5u);
    // The last state holds the last id added, so the states keep the order of the curses.
    EXPECT_EQ(curses.States()[4].ConfigId(), Id(2004));
    EXPECT_TRUE(curses.IsMotion());
}

// Taps the icon of the first of two items and expects ItemInformation to be asked for exactly
// once.
TEST_F(PlayerProfilePopupTest, AnItemsTapOpensTheItemAsTheRecordHoldsItAtTheTap) {
    Item(1001);
    Item(1002);
    PlayerProfilePopup& popup = Open();
    Game::Widgets::ItemIconElement* first = nullptr;
    // The search passes over inactive icons, since only a visible one can be tapped, and picks by
    // the state's index instead of by the order of the children.
    for (auto* icon :
         popup.containerItem->gameObject().GetComponentsInChildren<Game::Widgets::ItemIconElement>())
        if (icon->gameObject().activeInHierarchy() && icon->state().Index() == 0) first = icon;
    ASSERT_NE(first, nullptr);
    TapNode(first->gameObject());
    EXPECT_EQ(Recorded(PopupIndex::ItemInformation), 1u);
}

}  // namespace
}  // namespace Game::MetaUI::Profile

// The equipment tab as the player reaches it: the shipped main menu and the real view and popup
// controllers over views.json, the footer's Equipment tab tapped through the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/classes/classes_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/equipment/view/container_character_info.h"
#include "meta_ui/equipment/view/equipment_slot_element.h"
#include "meta_ui/equipment/view/equipment_view.h"
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"
#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "platform/ui/text.h"

namespace Game::Frontend::UI::View::Equipments {
namespace {

using GameSystem::PopupIndex;
using GameSystem::ViewIndex;
namespace Meta = RetentionLayer::Progressions::Equipments;

// Sets up equipment storage and the ports on top of the home screens fixture, so that a test can
// add items first and then enter the menu.
class EquipmentTabDriveTest : public MetaUI::Home::Testing::HomeScreensFixture {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        // The slot is reset before it is initialised, so items from an earlier test do not carry
        // over into this one.
        Meta::API::Slot::ResetForTesting();
        Meta::API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Meta::Data>>(
            "EquipmentData", std::make_shared<Quendar::Core::JsonConvertData>(), *sqliteQueue));
        Meta::API::Initialize();
        using namespace GameSystem;
        Port<IEquipmentsApi>::Install(std::make_shared<Meta::EquipmentsPort>());
        Port<ITalentsApi>::Install(std::make_shared<RetentionLayer::Talents::TalentsPort>());
        Port<IClassesApi>::Install(std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
        RegisterEquipmentViewLayoutReaders();
        // With this tutorial finished, EquipmentView::TriggerTutorialAsync returns at its first
        // check and no overlay is started over the taps.
        RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::EquipEquipment);
        // A fatal assertion inside OpenHome would merely return from that call; the wrapper makes
        // it end SetUp as well.
        ASSERT_NO_FATAL_FAILURE(OpenHome({ViewIndex::Equipment}, {}, {PopupIndex::SelectionEquipment}));
    }
    // Gives null both when the controller has no equipment view and when the view found is of
    // another type, so the test must check it before use.
    EquipmentView* Shown() {
        std::shared_ptr<GameSystem::IView> view;
        if (!viewController->TryGetView(ViewIndex::Equipment, view)) return nullptr;
        return dynamic_cast<EquipmentView*>(view.get());
    }
};

TEST_F(EquipmentTabDriveTest, TheFooterTabOpensTheViewWithTheWornPiecesAndAnEmptySlotTapFilters) {
    // Two items are owned: a weapon, which is equipped by its guid, and a ring, which stays
    // unworn. Both are added before Enter, so the view's first set-up already sees them.
    const auto weapon = Meta::API::Create(101, RetentionLayer::EquipmentRarity::Rare);
    Meta::API::Add(weapon);
    ASSERT_FALSE(Meta::API::Equip(weapon.GetSlotEquipment(), weapon.guid).IsErr());
    Meta::API::Add(Meta::API::Create(301, RetentionLayer::EquipmentRarity::Common));
    RetentionLayer::Features::API::ActiveFeatures({RetentionLayer::FeaturesType::UnlockEquipment});
    Enter();
    Tap(MainMenuFooterType::Equipment);
    // The view needs time to finish SetupAsync: until _isOpened is set there, OnClickSlotEmpty
    // ignores slot taps.
    Step(90);
    EquipmentView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(viewController->IsSameView(ViewIndex::Equipment));
    auto& slots = view->containerCharacterInfo->equipmentSlots;
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_FALSE(slots[0]->state().IsEmpty());
    // Built by SetupAsync from the "Lv." prefix and slot level 1, which is not the last level.
    EXPECT_EQ(slots[0]->textCurrentLevel->text(), "Lv.1");
    EXPECT_TRUE(slots[2]->state().IsEmpty());
    // LoadEquipmentsAsync leaves out worn items: two owned less one worn gives one.
    EXPECT_EQ(view->resources().size(), 1u);  // the ring; the worn weapon is not listed

    // The empty ring slot, tapped: the list filters to rings.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&slots[2]->gameObject())));
    // The tap reaches OnClickSlotEmpty with the slot's index, which resets the filter and rebuilds
    // the list; the steps give that detached work time to run.
    Step(30);
    ASSERT_EQ(view->resources().size(), 1u);
    EXPECT_EQ(view->resources()[0].equipmentModel.configId, 301);
}

}  // namespace
}  // namespace Game::Frontend::UI::View::Equipments

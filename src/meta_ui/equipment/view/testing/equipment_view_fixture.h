#pragma once

// The main menu's set-up with the equipment, talent and class records on the real SQLite save
// (the shipped equipment table), the shipped equipment view on the same canvas as the view port's
// equipment view, a recording tutorial overlay, and the equip tutorial finished unless a test
// asks for it: what the equipment view's tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "meta/classes/classes_api.h"
#include "meta/equipment/equipment_operations.h"
#include "meta/equipment/equipments_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/progression/tutorials_api.h"
#include "meta/talents/talents_api.h"
#include "meta/testing/hero_fixture.h"
#include "meta_ui/equipment/view/container_character_info.h"
#include "meta_ui/equipment/view/container_equipment.h"
#include "meta_ui/equipment/view/equipment_slot_element.h"
#include "meta_ui/equipment/view/equipment_view.h"
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"
#include "run/services/ports/recording_ports.h"
#include "widgets/button_general.h"
#include "widgets/stat_collection.h"

namespace Game::Frontend::UI::View::Equipments::Testing {

inline constexpr const char* kEquipmentViewAddress = "layouts/views/equipment_view";

class EquipmentViewFixture : public MetaUI::Home::Testing::MainMenuFixture {
protected:
    using API = Meta::API;

    // Before SetUp: leave the equip tutorial unfinished.
    bool tutorialPending = false;

    void SetUp() override {
        MainMenuFixture::SetUp();
        // The equipment record on the save file, as the game keeps it.
        API::Slot::ResetForTesting();
        API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Meta::Data>>(
            "EquipmentData", std::make_shared<Quendar::Core::JsonConvertData>(), *sqliteQueue));
        API::Initialize();
        // The hero's stats and power read the three features through the run's ports.
        using namespace GameSystem;
        Port<IEquipmentsApi>::Install(std::make_shared<Meta::EquipmentsPort>());
        Port<ITalentsApi>::Install(std::make_shared<RetentionLayer::Talents::TalentsPort>());
        Port<IClassesApi>::Install(std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
        RegisterEquipmentViewLayoutReaders();
        overlay = std::make_shared<GameSystem::RecordingTutorialsController>();
        GameSystem::Port<GameSystem::ITutorialsController>::Install(overlay);
        if (!tutorialPending)
            RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::EquipEquipment);
        viewObject = platform::LayoutLoader::Instantiate(kEquipmentViewAddress, canvasObject);
        viewObject->SetSiblingIndex(0);  // below the menu's chrome, as under the views' anchor
        view = viewObject->GetComponent<EquipmentView>();
        ASSERT_NE(view, nullptr);
        views->views[GameSystem::ViewIndex::Equipment] = std::shared_ptr<GameSystem::IView>(
            view->shared_from_this(),
            static_cast<GameSystem::IView*>(static_cast<Navigation::View::BaseView*>(view)));
        Enter();
    }
    void TearDown() override {
        views->views.clear();
        GameSystem::Port<GameSystem::ITutorialsController>::ResetForTesting();
        MainMenuFixture::TearDown();
    }

    EquipmentModel Own(int32_t configId,
                       RetentionLayer::EquipmentRarity rarity = RetentionLayer::EquipmentRarity::Common) {
        const auto item = API::Create(configId, rarity);
        API::Add(item);
        return item;
    }
    void Wear(const EquipmentModel& item) {
        ASSERT_FALSE(API::Equip(item.GetSlotEquipment(), item.guid).IsErr());
    }

    // As the view controller opens it: initialised once, set up, shown, its motions played out.
    void Open() {
        if (!view->IsInitialized()) {
            auto init = view->InitializeAsync({});
            Step();
            ASSERT_TRUE(init.IsCompletedSuccessfully());
        }
        auto setup = view->SetupAsync(
            std::make_shared<EquipmentView::State>(Meta::Operations::GetAscendController()), {});
        Step(2);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
        auto shown = view->ShowAsync({});
        Step(60);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }

    std::vector<int32_t> ListGuids() const {
        std::vector<int32_t> out;
        for (const auto& cell : view->resources()) out.push_back(cell.equipmentModel.guid);
        return out;
    }
    Items::ContainerEquipment& Grid() { return *view->containerEquipment; }
    CharacterInfo::ContainerCharacterInfo& Info() { return *view->containerCharacterInfo; }
    CharacterInfo::EquipmentSlotElement& Slot(int i) {
        return *Info().equipmentSlots[static_cast<size_t>(i)];
    }
    std::string LevelText(int i) {
        auto* text = Slot(i).textCurrentLevel;
        return text->gameObject().activeInHierarchy() ? text->text() : "";
    }
    bool SlotDot(int i) { return Slot(i).rectNoti->activeSelf(); }
    std::string StatText(int i) {
        return Info().basicStatElements[static_cast<size_t>(i)]->settings.title->text();
    }
    std::string PowerText() { return Info().powerStatElement->settings.title->text(); }

    // A tap through the input system on a node's centre.
    void TapNode(platform::GameObject& node) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
        Step(2);
    }
    void TapView(const std::string& name) {
        auto* found = Find(viewObject, name);
        if (!found) throw std::runtime_error("no node " + name);
        TapNode(*found);
    }
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> out;
        for (const auto& t : toasts->shown) out.push_back(t.Description);
        return out;
    }

    platform::GameObject* viewObject = nullptr;
    EquipmentView* view = nullptr;
    std::shared_ptr<GameSystem::RecordingTutorialsController> overlay;
};

}  // namespace Game::Frontend::UI::View::Equipments::Testing

#pragma once

// The home on the shipped navigation root with its real view and popup controllers, the class,
// equipment and feature records on the real SQLite save, the shipped item and perk tables, the
// tooltip layer listening to the pointer, and the class view's readers: what the class view's
// tests share. The progression-reward popup records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "kit/audio/g_audio.h"
#include "kit/input/g_input_manager.h"
#include "kit/ui/global_tooltip_controller.h"
#include "meta/classes/classes_api.h"
#include "meta/equipment/equipments_api.h"
#include "meta/equipment/equipments_port.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/talents/talents_api.h"
#include "meta_ui/equipment/view/equipment_view_layout_readers.h"
#include "meta_ui/home/class_view/class_view.h"
#include "meta_ui/home/class_view/class_view_layout_readers.h"
#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "platform/assets/file_asset_store.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game::MetaUI::Home::Testing {

// The shipped tables once per process; records are immutable, so the tests share them.
inline std::shared_ptr<const Config::TableSet> ShippedTableSet() {
    static const std::shared_ptr<const Config::TableSet> set = [] {
        platform::FileAssetStore store(std::filesystem::path(CLAWRUN_SOURCE_DIR) / "data");
        return Config::Loader::BuildSet(store);
    }();
    return set;
}

class ClassViewFixture : public HomeScreensFixture {
protected:
    using Classes = RetentionLayer::Progressions::Classes::API;

    void SetUp() override {
        HomeScreensFixture::SetUp();
        // The shipped item and perk tables beside the meta tables the start-up installed.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->ItemConfig = ShippedTableSet()->ItemConfig;
        set->Passive.PerkConfig = ShippedTableSet()->Passive.PerkConfig;
        Config::Loader::Install(set);
        auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
        namespace Meta = RetentionLayer::Progressions::Equipments;
        Meta::API::Slot::ResetForTesting();
        Meta::API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Meta::Data>>(
            "EquipmentData", converter, *sqliteQueue));
        Meta::API::Initialize();
        BindClassesToSqlite();
        using namespace GameSystem;
        Port<IEquipmentsApi>::Install(std::make_shared<Meta::EquipmentsPort>());
        Port<ITalentsApi>::Install(std::make_shared<RetentionLayer::Talents::TalentsPort>());
        Port<IClassesApi>::Install(std::make_shared<RetentionLayer::Progressions::Classes::ClassesPort>());
        // The class levels read the player's experience as the game does.
        Port<IExperiencesApi>::Install(std::make_shared<::Game::Api::ExperiencesPort>());
        Frontend::UI::View::Equipments::RegisterEquipmentViewLayoutReaders();
        RegisterClassViewLayoutReaders();
        RetentionLayer::Tutorials::API::FinishTutorial(RetentionLayer::TutorialsType::EquipEquipment);
        RetentionLayer::Features::API::ActiveFeatures({RetentionLayer::FeaturesType::UnlockEquipment});
        // The tab toggles click as they are pressed.
        Quendar::Audio::GAudio::Initialize(GameSystem::Audio::AudioShortcut::CoreSfx);
        Quendar::Core::GInputManager::ResetForTesting();
        Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
        Quendar::Core::Utils::GlobalTooltipController::Initialize();
        ASSERT_NO_FATAL_FAILURE(
            OpenHome({GameSystem::ViewIndex::Equipment, GameSystem::ViewIndex::Class}, {},
                     {GameSystem::PopupIndex::ClassProgressionReward,
                      GameSystem::PopupIndex::SelectionEquipment, GameSystem::PopupIndex::ItemInformation}));
    }
    void TearDown() override {
        Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
        Quendar::Core::GInputManager::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        HomeScreensFixture::TearDown();
    }

    // The class record on the save file, read as a new start reads it (its red dots made anew:
    // nothing watches them yet).
    void BindClassesToSqlite() {
        RetentionLayer::Notification::NotiSystem::Classes::ObservableLevelUpClasses().clear();
        Classes::Slot::ResetForTesting();
        Classes::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Progressions::Classes::Data>>(
                "ClassData", std::make_shared<Quendar::Core::JsonConvertData>(), *sqliteQueue));
        Classes::Initialize();
    }

    // The player's way in: the equipment tab, then its class button.
    void OpenClassView() {
        Enter();
        Tap(MainMenuFooterType::Equipment);
        Step(60);
        TapEquipment("btn_class");
        Step(60);
        ASSERT_NE(Shown(), nullptr);
        ASSERT_TRUE(viewController->IsSameView(GameSystem::ViewIndex::Class));
    }
    void TapEquipment(const std::string& name) {
        std::shared_ptr<GameSystem::IView> view;
        ASSERT_TRUE(viewController->TryGetView(GameSystem::ViewIndex::Equipment, view));
        auto* node = Find(&dynamic_cast<platform::Component*>(view.get())->gameObject(), name);
        ASSERT_NE(node, nullptr) << name;
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(node)));
        Step(2);
    }
    ClassView* Shown() {
        std::shared_ptr<GameSystem::IView> view;
        if (!viewController->TryGetView(GameSystem::ViewIndex::Class, view)) return nullptr;
        return dynamic_cast<ClassView*>(view.get());
    }
    platform::GameObject& ViewNode(const std::string& name) {
        auto* found = Find(&Shown()->gameObject(), name);
        if (!found) throw std::runtime_error("no node " + name);
        return *found;
    }
    // A tap through the input system on the class view's node of that name.
    void TapClass(const std::string& name, int frames = 30) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&ViewNode(name))));
        Step(frames);
    }
    std::string Text(const platform::Text* text) const { return text ? text->text() : ""; }
    bool IsOn(ClassToggleType type) {
        return Shown()->classToggles[static_cast<size_t>(type)]->toggle->isOn();
    }
    nlohmann::json SavedClasses() { return nlohmann::json::parse(SavedRecord("ClassData")); }
    void SetLevelUpFlag(int32_t classId, bool value) {
        RetentionLayer::Notification::NotiSystem::Classes::ObservableLevelUpClasses().at(classId)->SetValue(
            value);
    }
};

}  // namespace Game::MetaUI::Home::Testing

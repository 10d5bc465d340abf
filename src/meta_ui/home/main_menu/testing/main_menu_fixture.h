/*
 * Builds the main menu for a test and drives it frame by frame. `SetUp` works from the bottom up:
 * meta runtime, save file, screen and canvas, layout readers, recording ports, and last the menu
 * layout that depends on them. Tests then call `Enter` to go through the boot sequence, send taps
 * through the input system and read the results from the recorders or the save file. Nothing moves
 * by itself: time passes only when `Step` runs frames. `TearDown` clears the static state and then
 * releases the queue before the store.
 */
#pragma once

// The whole meta start-up (the feature and tutorial records on a real SQLite save file, the rest
// in memory), an overlay canvas, and the shipped
// "layouts/main_menu" built on it and installed as the main-menu port, with a recording view
// controller and toast: the set-up the chrome's tests share.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/runtime/runtime_api.h"
#include "meta/testing/meta_start_fixture.h"
#include "meta_ui/home/main_menu/main_menu.h"
#include "meta_ui/home/main_menu/main_menu_footer.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "meta_ui/home/main_menu/main_menu_layout_readers.h"
#include "meta_ui/home/main_menu/motion_elements.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/ui_system.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"
#include "widgets/observable_economy.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::MetaUI::Home::Testing {

// The header's live amounts are the notification table's counters, as the game installs them.
class NotiAmounts final : public ::Game::Widgets::IObservableAmounts {
public:
    // The type and id are joined into the key the notification table uses. The stored pointer
    // itself is handed out, so the header watches the same counter object the table holds; null
    // means there is no such counter.
    std::shared_ptr<Amount> Find(ResourceType type, const Id& id) override {
        const auto& counters = RetentionLayer::Notification::NotiSystem::Inventories::ObservableResources();
        const auto it = counters.find(RetentionLayer::Economy::Inventories::ObservableKey(type, id));
        return it == counters.end() ? nullptr : it->second;
    }
};

class MainMenuFixture : public RetentionLayer::Testing::MetaStartFixture {
protected:
    void SetUp() override {
        // The base comes first, since the save folder used by `BindFeaturesToSqlite` belongs to
        // it.
        MetaStartFixture::SetUp();
        Api::RuntimeApi::Initialize();
        // Runs after the runtime's own start-up, because it replaces the feature and tutorial
        // slots with ones on SQLite.
        BindFeaturesToSqlite();
        // Set before the canvas is placed and the layout built, so positions and tap points come
        // out the same on every run.
        platform::Screen::SetSize({1080, 2160});
        platform::UiSystem::Main().fonts().UseFixedAdvance();
        canvasObject = platform::CreateUiObject("Canvas");
        canvasObject->AddComponent<platform::Canvas>()->UpdatePlacement();
        canvasObject->AddComponent<platform::CanvasScaler>();
        platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
        // Readers turn the type names in a layout into components, so the whole set is registered
        // before the menu is instantiated.
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::RegisterNavigationLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        ::Game::Widgets::RegisterWidgetsLayoutReaders();
        MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
        RegisterMainMenuLayoutReaders();
        // The recorders are installed before the menu exists, so calls made while it is being
        // built are recorded too. The fixture keeps its own pointer to read them from.
        toasts = std::make_shared<RecordingToastNotification>();
        ToastNotification::Install(toasts);
        views = std::make_shared<GameSystem::RecordingViewController>();
        GameSystem::Port<GameSystem::IViewController>::Install(views);
        GameSystem::Port<::Game::Widgets::IObservableAmounts>::Install(std::make_shared<NotiAmounts>());
        root = platform::LayoutLoader::Instantiate(kMainMenuAddress, canvasObject);
        menu = root->GetComponent<MainMenu>();
        // GoogleTest skips the test body after a fatal failure in `SetUp`, so tests can use `menu`
        // without checking it. `TearDown` still runs.
        ASSERT_NE(menu, nullptr);
        menu->InstallAsPort();
        Step(2);
    }
    void TearDown() override {
        // These hooks are static and would outlive the fixture, so a test that sets them need not
        // put them back.
        MainMenu::openerForTesting = nullptr;
        MainMenuHeader::showEnergyRechargePopup = nullptr;
        ::Game::MainMenu::ResetForTesting();
        ToastNotification::ResetForTesting();
        GameSystem::Port<GameSystem::IViewController>::ResetForTesting();
        GameSystem::Port<::Game::Widgets::IObservableAmounts>::ResetForTesting();
        Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
        MainMenu::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        MetaStartFixture::TearDown();
        // The queue writes into the store and was built on a reference to it, so it has to go
        // first.
        sqliteQueue.reset();
        sqlite.reset();
    }

    // The feature and tutorial records on a real save file, as the game keeps them.
    void BindFeaturesToSqlite() {
        using Quendar::Core::StoreDataStorage;
        namespace Retention = RetentionLayer;
        // The store is created before the queue that refers to it, under a "saves" folder inside
        // the test's own directory.
        sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder / "saves");
        sqliteQueue = std::make_unique<platform::SaveQueue>(*sqlite);
        auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
        // Both slots are emptied before they are given their SQLite-backed storage.
        Retention::Features::API::Slot::ResetForTesting();
        Retention::Tutorials::API::Slot::ResetForTesting();
        Retention::Features::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Retention::Features::Data>>("FeatureFlagsData", converter,
                                                                          *sqliteQueue));
        Retention::Tutorials::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Retention::Tutorials::Data>>("TutorialsData", converter,
                                                                           *sqliteQueue));
        // Initialised only once both slots are filled, so the two APIs start on the SQLite
        // records.
        Retention::Features::API::Initialize();
        Retention::Tutorials::API::Initialize();
    }
    // The record as the save file holds it now (saves are written 0.1 s after the last change).
    std::string SavedRecord(const std::string& key) {
        // Twelve frames of 1/60 s are 0.2 s, twice the write delay, so the last change has reached
        // the file. A key that was never written reads as an empty string.
        Step(12);
        return sqlite->Read(key).value_or("");
    }

    // Each frame advances a fixed 1/60 s whatever the real time, so `Step(30)` is half a second of
    // game time.
    void Step(int frames = 1) { platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60.0); }
    // The entry every boot makes: initialise, show all, open the campaign tab.
    void Enter() {
        // The task is kept in a local and checked after one frame, so an initialisation that hangs
        // or throws fails here and not in a later step.
        auto init = menu->InitializeAsync(false, {});
        Step();
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        auto shown = menu->ShowAsync(MainMenuFlags::All, {});
        Step(2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        // Called only after the show has completed; the frame after it lets the switch take
        // effect.
        menu->ForceSwitchView(MainMenuFooterType::Campaign);
        Step();
    }
    MainMenuFooter& Footer() { return *menu->footer; }
    MainMenuHeader& Header() { return *menu->header; }
    MainMenuFooterToggle& TabToggle(MainMenuFooterType type) { return Footer().Toggle(type); }
    // The first node of that name under the menu, depth first.
    static platform::GameObject* Find(platform::GameObject* at, const std::string& name) {
        // The node itself is tested before its children, so a match at `at` wins over deeper ones.
        // Null when no node has the name.
        if (at->name() == name) return at;
        for (size_t i = 0; i < at->childCount(); ++i)
            if (auto* found = Find(at->GetChild(i), name)) return found;
        return nullptr;
    }
    platform::GameObject& Named(const std::string& name) {
        auto* found = Find(root, name);
        // Throwing ends the test with the missing name in the message, and lets the method return
        // a reference.
        if (!found) throw std::runtime_error("no node " + name);
        return *found;
    }
    // A tap through the input system on the node's centre.
    void Tap(const std::string& name) {
        // The centre is worked out at the time of the tap, so a node that has moved is still hit.
        // Going through the pointer means that a node covering this one can take the tap.
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&Named(name))));
        Step(2);
    }
    // Relies on the layout naming its tabs after the enum: `Campaign` taps the node
    // "tab_Campaign".
    void Tap(MainMenuFooterType type) { Tap("tab_" + platform::EnumName(type)); }
    std::vector<GameSystem::ViewIndex> Switched() const {
        std::vector<GameSystem::ViewIndex> out;
        // Keeps the order of the switches and drops their states, so a test can compare against a
        // plain list of indices.
        for (auto& [index, state] : views->switched) out.push_back(index);
        return out;
    }

    // Raw pointers into the scene tree; the fixture does not own these objects.
    platform::GameObject* canvasObject = nullptr;
    platform::GameObject* root = nullptr;
    MainMenu* menu = nullptr;
    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<GameSystem::RecordingViewController> views;
    platform::ScriptedPointer pointer;
    // Declared before the queue, so that even without the resets in `TearDown` the queue would be
    // destroyed first.
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> sqliteQueue;
};

}  // namespace Game::MetaUI::Home::Testing

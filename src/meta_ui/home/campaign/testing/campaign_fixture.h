#pragma once

// The main menu's set-up (meta start-up, features and tutorials on SQLite, the shipped chrome)
// with a six-chapter table, the shipped campaign view on the same canvas, a recording loading port
// and, on request, the navigation root's real popup controller (new-feature, level-up and common
// popups) and the real tutorial overlay installed as ports: what the campaign view's tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/progression/campaigns_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/testing/progression_fixture.h"
#include "meta/time/timer.h"
#include "meta_ui/home/campaign/campaign_layout_readers.h"
#include "meta_ui/home/campaign/campaign_view.h"
#include "meta_ui/home/campaign/container_buttons.h"
#include "meta_ui/home/campaign/container_notis.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "navigation/asset_collection.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/guid_provider.h"
#include "run/entities/player_entity.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/campaign_links.h"
#include "tutorial/overlay/overlay_layout_readers.h"
#include "tutorial/overlay/tutorials_controller.h"

namespace Game::MetaUI::Home::Testing {

// The shipped first chapter under the ids 0 to 5.
inline std::string SixChapterTable() {
    std::istringstream in(RetentionLayer::Testing::ShippedTableText("Configuration/Campaigns/Chapter"));
    std::string header, first;
    std::getline(in, header);
    std::getline(in, first);
    const std::string rest = first.substr(first.find(','));
    std::string out = header + "\n";
    for (int id = 0; id < 6; ++id) out += std::to_string(id) + rest + "\n";
    return out;
}

class CampaignFixture : public MainMenuFixture {
protected:
    // Before SetUp: answer popups with the real controller and the real overlay.
    bool realPopups = false;

    void SetUp() override {
        MainMenuFixture::SetUp();
        RetentionLayer::Testing::InstallProgressionTables({}, SixChapterTable());
        RetentionLayer::Campaigns::API::Initialize();
        RegisterCampaignLayoutReaders();
        Frontend::UI::Popup::RegisterAnnouncementsLayoutReaders();
        Tutorial::RegisterOverlayLayoutReaders();
        BindSavedRun();
        Api::RunPortAdapters::Install();
        loading = std::make_shared<RecordingLoadingViewController>();
        LoadingViewController::Install(loading);
        if (realPopups) InstallRealPopups();
        viewObject = platform::LayoutLoader::Instantiate(kCampaignViewAddress, canvasObject);
        viewObject->SetSiblingIndex(0);  // below the menu's chrome, as under the views' anchor
        view = viewObject->GetComponent<CampaignView>();
        ASSERT_NE(view, nullptr);
        views->views[GameSystem::ViewIndex::Campaign] = std::shared_ptr<GameSystem::IView>(
            view->shared_from_this(), static_cast<GameSystem::IView*>(view));
        Enter();
    }
    void TearDown() override {
        views->views.clear();
        // The view goes as it does in the game, so a flow still waiting (an overlay step no one
        // tapped) ends cancelled instead of waiting on a button that is never pressed.
        if (platform::IsAlive(viewObject)) {
            platform::GameObject::Destroy(viewObject);
            Step(2);
        }
        viewObject = nullptr;
        quit.Cancel();
        if (realPopups) {
            Navigation::Popup::PopupController::ResetForTesting();
            Tutorial::TutorialsController::ResetForTesting();
        }
        GameSystem::CampaignLinks::ResetForTesting();
        CampaignOperations::ResetForTesting();
        LoadingViewController::ResetForTesting();
        BaseGameplayModeApi::Unbind();
        MainMenuFixture::TearDown();
    }

    void InstallRealPopups() {
        navigationRoot = platform::LayoutLoader::Instantiate(Navigation::kNavigationRootAddress);
        popupController = navigationRoot->GetComponent<Navigation::Popup::PopupController>();
        popupController->InstallAsPort();
        auto collection = Navigation::Popup::PopupAssetCollection::LoadFile(std::string(CLAWRUN_SOURCE_DIR) +
                                                                            "/data/Navigation/popups.json");
        ASSERT_FALSE(collection.IsErr());
        std::erase_if(collection.Value.collection, [](const auto& entry) {
            using Navigation::Popup::PopupIndex;
            return entry.first != PopupIndex::Common && entry.first != PopupIndex::NewFeature &&
                   entry.first != PopupIndex::LevelUp;
        });
        auto init = popupController->InitializeAsync(collection.Value, quit.Token());
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        realOverlay = Tutorial::InstantiateTutorialOverlay(canvasObject);
        realOverlay->Enable();
        GameSystem::Port<GameSystem::ITutorialsController>::Install(
            std::dynamic_pointer_cast<GameSystem::ITutorialsController>(realOverlay->shared_from_this()));
    }

    // The saved run's record, as the game binds it at start.
    void BindSavedRun() {
        BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    }
    // A saved run in progress (or, with `oldVersion`, one of an older record version), found by a
    // new start of the game.
    void StoreSavedRun(bool oldVersion = false) {
        if (oldVersion) {
            queue->WriteNow("GameplayData", R"({"Version":3,"stage":2})");
        } else {
            auto run = std::make_shared<BaseGameplayModeData>();
            run->player =
                std::make_shared<PlayerEntity>(GuidProvider::NewGid(EntityType::Player), Id(1),
                                               Categories::None, Categories::None, std::vector<int32_t>{});
            run->isPlaying = true;
            run->stage = 4;
            run->randomState = RandomState::New();
            BaseGameplayModeApi::SetData(run);
        }
        queue->Flush();
        BindSavedRun();
    }

    // The view as the view controller opens it: initialised once, set up, shown.
    void Open(int32_t chapter = 0, int32_t days = 0) {
        if (!view->IsInitialized()) {
            auto init = view->InitializeAsync({});
            Step();
            ASSERT_TRUE(init.IsCompletedSuccessfully());
        }
        auto setup = view->SetupAsync(std::make_shared<CampaignView::State>(chapter, days), {});
        Step(2);
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
        Show();
    }
    void Show() {
        auto shown = view->ShowAsync({});
        Step(2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    ContainerButtons& Bar() { return *view->containerButtons; }
    ContainerNotis& Dots() { return *view->containerNotis; }
    platform::GameObject& InView(const std::string& name) {
        auto* found = Find(viewObject, name);
        if (!found) throw std::runtime_error("no node " + name + " in the campaign view");
        return *found;
    }
    // A tap through the input system on a node of the view.
    void TapView(const std::string& name) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&InView(name))));
        Step(2);
    }
    bool ShownInView(const std::string& name) { return InView(name).activeInHierarchy(); }
    static void Energy(int32_t amount) {
        RetentionLayer::Economy::Inventories::API::SetResource(
            Resource(ResourceType::Stamina, Id(0), amount));
    }
    static int32_t EnergyNow() {
        return RetentionLayer::Economy::Inventories::API::GetResource(ResourceType::Stamina, Id(0));
    }

    platform::CancellationTokenSource quit;
    std::shared_ptr<RecordingLoadingViewController> loading;
    platform::GameObject* viewObject = nullptr;
    CampaignView* view = nullptr;
    platform::GameObject* navigationRoot = nullptr;
    Navigation::Popup::PopupController* popupController = nullptr;
    Tutorial::TutorialsController* realOverlay = nullptr;
};

}  // namespace Game::MetaUI::Home::Testing

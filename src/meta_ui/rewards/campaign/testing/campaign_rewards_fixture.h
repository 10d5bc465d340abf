#pragma once

// The main menu's meta start-up with the idle record on the real SQLite save file (the shipped idle
// table, a fixed drop seed), the navigation root's real popup controller on the shipped rows of the
// idle popup, its confirmation, the chapter milestones, the obtained-rewards and level-up popups (a
// claim's account experience may level the player up), a recording advert service and the
// quick claim's reminder in the fixture's preferences file: what the campaign rewards' tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/idle_reward_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/economy/inventories_api.h"
#include "meta/progression/campaigns_api.h"
#include "meta/rewards/idles_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/home/main_menu/testing/main_menu_fixture.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/campaign/campaign_rewards_layout_readers.h"
#include "meta_ui/rewards/campaign/chapter_clear_reward_operations.h"
#include "meta_ui/rewards/campaign/chapter_clear_reward_popup.h"
#include "meta_ui/rewards/campaign/confirm_quick_claim_popup.h"
#include "meta_ui/rewards/campaign/idle_reward_operations.h"
#include "meta_ui/rewards/campaign/idle_reward_popup.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/popup/popup_controller.h"
#include "run/random_state.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/campaign_links.h"

namespace Game::Frontend::UI::Popup::Testing {

class CampaignRewardsFixture : public MetaUI::Home::Testing::MainMenuFixture {
protected:
    using PopupIndex = Navigation::Popup::PopupIndex;
    using Idles = RetentionLayer::Idles::API;
    using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

    void SetUp() override {
        MainMenuFixture::SetUp();
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->IdleRewardConfig = RetentionLayer::Testing::CsvTable<Config::IdleRewardConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/IdleReward"));
        Config::Loader::Install(set);
        RandomState::SetClockForTesting([] { return 12345; });
        BindIdles();
        RegisterAnnouncementsLayoutReaders();
        RegisterCampaignRewardsLayoutReaders();
        ads = std::make_shared<GameSystem::RecordingAdsService>();
        GameSystem::Port<GameSystem::IAdsService>::Install(ads);
        QuickClaimService::UsePreferencesForTesting(prefs.get());
        ASSERT_NO_FATAL_FAILURE(shipped.OpenShippedRoot(
            {PopupIndex::ObtainReward, PopupIndex::IdleReward, PopupIndex::ConfirmQuickClaim,
             PopupIndex::LevelUp, PopupIndex::ChapterClearReward},
            1.0 / 60.0));
        navigationRoot = shipped.root;
        popups = shipped.controller;
    }
    void TearDown() override {
        Step();
        GameSystem::CampaignLinks::ResetForTesting();
        QuickClaimService::UsePreferencesForTesting(nullptr);
        Operations::ResetForTesting();
        GameSystem::Port<GameSystem::IAdsService>::ResetForTesting();
        shipped.CloseShippedRoot();
        Idles::Slot::ResetForTesting();
        RandomState::SetClockForTesting(nullptr);
        MainMenuFixture::TearDown();
    }

    // The idle record on the save file, started (row 1, a full window ahead).
    void BindIdles() {
        Idles::Slot::ResetForTesting();
        Idles::Slot::Initialize(
            std::make_shared<Quendar::Core::StoreDataStorage<RetentionLayer::Idles::IdleData>>(
                "IdleData", std::make_shared<Quendar::Core::JsonConvertData>(), *sqliteQueue));
        Idles::Initialize();
    }
    // The campaign progress and the wallet on the save file, as the game keeps them; called again
    // once the waiting saves are written, a restart that reads both back.
    void BindCampaignsToSqlite() {
        using Quendar::Core::StoreDataStorage;
        namespace Retention = RetentionLayer;
        Step(12);
        auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
        Retention::Campaigns::API::Slot::ResetForTesting();
        Retention::Economy::Inventories::API::Slot::ResetForTesting();
        Retention::Economy::Inventories::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Retention::Economy::Inventories::PlayerInventory>>(
                "InventoryData", converter, *sqliteQueue));
        Retention::Campaigns::API::Slot::Initialize(
            std::make_shared<StoreDataStorage<Retention::Campaigns::Data>>("CampaignData", converter,
                                                                           *sqliteQueue));
        Retention::Economy::Inventories::API::Initialize();
        Retention::Campaigns::API::Initialize();
    }
    // Time passes on the device and on the meta clock's one-second tick alike.
    void Pass(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            device.Advance(std::chrono::seconds(1));
            platform::FrameLoop::Main().RunFrames(1, 1.0);
        }
    }
    static void Energy(int32_t amount) {
        RetentionLayer::Economy::Inventories::API::SetResource(
            Resource(ResourceType::Stamina, Id(0), amount));
    }
    static int32_t Owned(ResourceType type, int32_t id) {
        return RetentionLayer::Economy::Inventories::API::GetResource(type, Id(id));
    }

    template <class T>
    T* Loaded(PopupIndex index) {
        std::shared_ptr<GameSystem::IPopupView> popup;
        if (!popups->TryGetPopup(index, popup)) return nullptr;
        return dynamic_cast<T*>(popup.get());
    }
    IdleRewardPopup& Idle() {
        auto* popup = Loaded<IdleRewardPopup>(PopupIndex::IdleReward);
        if (!popup) throw std::runtime_error("the idle popup is not loaded");
        return *popup;
    }
    // A tap through the input system on a node of a loaded popup.
    void TapIn(platform::Component& popup, const std::string& name) {
        auto* node = Find(&popup.gameObject(), name);
        if (!node) throw std::runtime_error("no node " + name);
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(node)));
        Step(2);
    }
    // Opens the idle popup as the campaign bar does and lets its motion end.
    void OpenIdle() {
        IdleRewardOperations::ShowPopup();
        Step(30);
    }

    ::Game::Navigation::Common::Testing::ShippedPopupRoot shipped;
    platform::GameObject* navigationRoot = nullptr;
    Navigation::Popup::PopupController* popups = nullptr;
    std::shared_ptr<GameSystem::RecordingAdsService> ads;
};

}  // namespace Game::Frontend::UI::Popup::Testing

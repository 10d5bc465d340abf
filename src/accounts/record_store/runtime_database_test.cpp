#include "accounts/record_store/runtime_database.h"

#include <gtest/gtest.h>

#include "core/data/save_group.h"
#include "core/singletons/static_disposer.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/experiences_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/tutorials_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/worker_pool.h"
#include "run/base_gameplay_mode.h"
#include "run/services/settings/settings_api.h"

namespace Game::Accounts {
namespace {

using Settings = GameSystem::Settings::API;
using Inventories = RetentionLayer::Economy::Inventories::API;
using Counters = RetentionLayer::UserDataCollections::API;

class RuntimeDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        Quendar::Core::StaticDisposer::ResetForTesting();
        BaseGameplayModeApi::Unbind();
        Settings::Slot::ResetForTesting();
        Inventories::Slot::ResetForTesting();
        Counters::Slot::ResetForTesting();
        ResetProgressionSlots();
        queue = std::make_unique<platform::SaveQueue>(store);
        prefs = std::make_unique<platform::Preferences>(folder / "preferences.json");
    }
    void TearDown() override {
        BaseGameplayModeApi::Unbind();
        Settings::Slot::ResetForTesting();
        Inventories::Slot::ResetForTesting();
        Counters::Slot::ResetForTesting();
        ResetProgressionSlots();
        Quendar::Core::SaveGroup::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        queue.reset();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }
    static void ResetProgressionSlots() {
        RetentionLayer::Campaigns::API::Slot::ResetForTesting();
        RetentionLayer::Features::API::Slot::ResetForTesting();
        RetentionLayer::Experiences::API::Slot::ResetForTesting();
        RetentionLayer::Tutorials::API::Slot::ResetForTesting();
        RetentionLayer::SevenDaysQuestSystems::API::Slot::ResetForTesting();
    }
    platform::testing::TempFolder folder;
    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<platform::Preferences> prefs;
};

TEST_F(RuntimeDatabaseTest, BindsTheRowsInOrderAndDisposesThemAtQuit) {
    prefs->SetString("SettingData", R"({"Version":1,"volumeMusic":0.25})");
    {
        platform::ConsoleCapture capture;
        RuntimeDatabase::Initialize(*queue, prefs.get());
        EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Log),
                  (std::vector<std::string>{"Initialize EquipmentData",
                                            "Initialize ProgressionData",
                                            "Initialize CampaignData",
                                            "Initialize InventoryData",
                                            "Initialize IdleData",
                                            "Initialize GachaData",
                                            "Initialize RotatingChestData",
                                            "Initialize UserDataCollections",
                                            "Initialize SevenDaysQuestData",
                                            "Initialize FeatureFlagsData",
                                            "Initialize ClassData",
                                            "Initialize EnergyRechargeData",
                                            "Initialize PrivilegeCardData",
                                            "Initialize ChapterPackData",
                                            "Initialize GameplayData",
                                            "Initialize TimerData",
                                            "Initialize ExperienceData",
                                            "Initialize TutorialsData",
                                            "Initialize ShopData",
                                            "Initialize SettingData",
                                            "Initialize MailData"}));
    }
    EXPECT_FALSE(BaseGameplayModeApi::HasData());  // nothing stored: the slot stays empty
    EXPECT_FALSE(Inventories::Slot::IsContains());
    EXPECT_FALSE(Counters::Slot::IsContains());
    EXPECT_FALSE(RetentionLayer::Tutorials::API::Slot::IsContains());
    ASSERT_TRUE(Settings::Slot::IsContains());
    EXPECT_FLOAT_EQ(Settings::Slot::Get()->volumeMusic, 0.25f);
    EXPECT_EQ(Quendar::Core::SaveGroup::Bound(), queue.get());
    // The settings live in the preferences, never in the save store.
    Settings::Slot::Save();
    queue->Flush();
    EXPECT_TRUE(store.Keys().empty());

    // A second run binds again; the quit disposes once per run, without error.
    RuntimeDatabase::Initialize(*queue, prefs.get());
    EXPECT_EQ(Quendar::Core::StaticDisposer::InstancesDisposer().size(), 2u);
    platform::FrameLoop::Main().RunQuitPath();
    EXPECT_FALSE(Settings::Slot::IsContains());
    EXPECT_FALSE(BaseGameplayModeApi::HasData());
}

}  // namespace
}  // namespace Game::Accounts

/*
 * Checks the registry from outside: which keys it binds and in what order, where a record is read
 * from and written to, and what is left after a quit. A test usually puts text under a key, runs
 * Initialize, looks at the static slots, then saves, flushes the queue and reads the raw row back.
 * The fixture works on an in-memory store, with preferences in a temporary folder; one test opens
 * a real SQLite file instead. Slots, save group, disposer list and frame loop are shared by the
 * whole process, so they are reset around each test.
 */
#include "accounts/record_store/runtime_database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/record_store/account_records.h"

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
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/worker_pool.h"
#include "run/base_gameplay_mode.h"
#include "run/services/settings/settings_api.h"

namespace Game::Accounts {
namespace {

using Settings = GameSystem::Settings::API;
using Inventories = RetentionLayer::Economy::Inventories::API;
using Counters = RetentionLayer::UserDataCollections::API;
using AccountSlot = RetentionLayer::Accounts::Slot;
using BackupSlot = GameSystem::BackupSystems::Slot;

class RuntimeDatabaseTest : public ::testing::Test {
protected:
    // Clears what an earlier test in the same process may have left in the static slots before a
    // new queue exists for them to be bound to.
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
    // Runs before the members are destroyed. Slots and save group let go of the queue first, then
    // the queue is destroyed, and only then is the worker pool taken out of inline mode.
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
    // Shared by SetUp and TearDown so both clear the same set. It covers the account and backup
    // slots too, not just the progression ones.
    static void ResetProgressionSlots() {
        RetentionLayer::Campaigns::API::Slot::ResetForTesting();
        RetentionLayer::Features::API::Slot::ResetForTesting();
        RetentionLayer::Experiences::API::Slot::ResetForTesting();
        RetentionLayer::Tutorials::API::Slot::ResetForTesting();
        RetentionLayer::SevenDaysQuestSystems::API::Slot::ResetForTesting();
        AccountSlot::ResetForTesting();
        BackupSlot::ResetForTesting();
    }
    platform::testing::TempFolder folder;
    // Declared before the queue that refers to it. Members are destroyed in reverse order, so the
    // store outlasts the queue even if TearDown did not reset it.
    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<platform::Preferences> prefs;
};

TEST_F(RuntimeDatabaseTest, BindsTheRowsInOrderAndDisposesThemAtQuit) {
    // Written before Initialize because the slot loads its record while it is being bound.
    prefs->SetString("SettingData", R"({"Version":1,"volumeMusic":0.25})");
    {
        // The capture ends with this block, so the lines logged by the second run below are not
        // compared.
        platform::ConsoleCapture capture;
        RuntimeDatabase::Initialize(*queue, prefs.get());
        EXPECT_EQ(capture.Texts(platform::ConsoleLevel::Log),
                  (std::vector<std::string>{"Initialize EquipmentData",      "Initialize ProgressionData",
                                            "Initialize CampaignData",       "Initialize InventoryData",
                                            "Initialize IdleData",           "Initialize GachaData",
                                            "Initialize RotatingChestData",  "Initialize UserDataCollections",
                                            "Initialize SevenDaysQuestData", "Initialize FeatureFlagsData",
                                            "Initialize UserData",           "Initialize ClassData",
                                            "Initialize EnergyRechargeData", "Initialize PrivilegeCardData",
                                            "Initialize ChapterPackData",    "Initialize GameplayData",
                                            "Initialize TimerData",          "Initialize AccountData",
                                            "Initialize ExperienceData",     "Initialize TutorialsData",
                                            "Initialize ShopData",           "Initialize SettingData",
                                            "Initialize BackupData",         "Initialize MailData"}));
    }
    EXPECT_FALSE(BaseGameplayModeApi::HasData());  // nothing stored: the slot stays empty
    EXPECT_FALSE(Inventories::Slot::IsContains());
    EXPECT_FALSE(Counters::Slot::IsContains());
    EXPECT_FALSE(RetentionLayer::Tutorials::API::Slot::IsContains());
    EXPECT_FALSE(AccountSlot::IsContains());
    EXPECT_FALSE(BackupSlot::IsContains());
    // The only row with stored text, so the only slot checked here that holds a record: a bind
    // loads but does not create.
    ASSERT_TRUE(Settings::Slot::IsContains());
    EXPECT_FLOAT_EQ(Settings::Slot::Get()->volumeMusic, 0.25f);
    EXPECT_EQ(Quendar::Core::SaveGroup::Bound(), queue.get());
    // The settings live in the preferences, never in the save store.
    Settings::Slot::Save();
    queue->Flush();
    // An empty store after the flush also shows that binding the 24 rows writes nothing by itself.
    EXPECT_TRUE(store.Keys().empty());

    // A second run binds again; the quit disposes once per run, without error.
    RuntimeDatabase::Initialize(*queue, prefs.get());
    // Two entries for one shared disposal object, since each run registers it again.
    EXPECT_EQ(Quendar::Core::StaticDisposer::InstancesDisposer().size(), 2u);
    platform::FrameLoop::Main().RunQuitPath();
    // This slot held a record before the quit, so finding it empty proves that the disposal ran.
    EXPECT_FALSE(Settings::Slot::IsContains());
    EXPECT_FALSE(BaseGameplayModeApi::HasData());
}

TEST_F(RuntimeDatabaseTest, TheAccountRecordOfTheEarlierKeyIsReadAndSavedUnderTheNewOne) {
    // Spelled exactly as the converter writes it, because the saved row is compared with it as
    // text: the version first, then the fields in declared order, with the absent email left out.
    // The counter key joins a limit type, "Account", and a product key, "pack_chap_000".
    const std::string legacy =
        R"({"Version":1,"id":"p-7","displayName":"Old","isLinked":true,"lastSyncTime":"2024-01-02T03:04:05Z",)"
        R"("iapCounter":{"Account_pack_chap_000":2}})";
    queue->WriteNow("UserData", legacy);
    RuntimeDatabase::Initialize(*queue, prefs.get());
    ASSERT_TRUE(AccountSlot::IsContains());
    EXPECT_EQ(AccountSlot::Get()->id, "p-7");
    EXPECT_EQ(AccountSlot::Get()->iapCounter.at("Account_pack_chap_000"), 2);
    AccountSlot::Save();
    queue->Flush();
    EXPECT_EQ(store.Read("AccountData"), legacy);
    // The old row is still there and unchanged: the save went to the new key alone.
    EXPECT_EQ(store.Read("UserData"), legacy);

    // Both keys: the new one wins.
    queue->WriteNow("AccountData", R"({"Version":1,"id":"p-8","isLinked":false})");
    // This run reads p-7 from "UserData" first and then p-8 from "AccountData" over it, so the
    // linked flag turns from true to false as well.
    RuntimeDatabase::Initialize(*queue, prefs.get());
    EXPECT_EQ(AccountSlot::Get()->id, "p-8");
    EXPECT_FALSE(AccountSlot::Get()->isLinked);
}

TEST_F(RuntimeDatabaseTest, RemovingTheSaveFileKeepsTheSettings) {
    prefs->SetString("SettingData", R"({"Version":1,"volumeMusic":0.5})");
    {
        platform::SqliteSaveDataStore file(folder.Path());
        platform::SaveQueue fileQueue(file);
        RuntimeDatabase::Initialize(fileQueue, prefs.get());
        AccountSlot::CreateNew();
        AccountSlot::Save();
        fileQueue.Flush();
        // Guards the check at the end: had the row never reached the file, an empty slot after the
        // removal would prove nothing.
        ASSERT_TRUE(file.Read("AccountData"));
        // The queue and file of this block are about to be destroyed, so the slots and the save
        // group must drop them first.
        RuntimeDatabase::Dispose();
        Quendar::Core::SaveGroup::ResetForTesting();
    }
    // The block above has closed the database by now. Only the save file goes; the preferences
    // have a file of their own in the same folder.
    std::filesystem::remove(folder / platform::SqliteSaveDataStore::kFileName);
    platform::SqliteSaveDataStore file(folder.Path());
    platform::SaveQueue fileQueue(file);
    RuntimeDatabase::Initialize(fileQueue, prefs.get());
    // Opening a store in the same folder starts from a new file with no account row, while the
    // settings still come from the preferences.
    EXPECT_FALSE(AccountSlot::IsContains());
    ASSERT_TRUE(Settings::Slot::IsContains());
    EXPECT_FLOAT_EQ(Settings::Slot::Get()->volumeMusic, 0.5f);
    RuntimeDatabase::Dispose();
    Quendar::Core::SaveGroup::ResetForTesting();
}

TEST_F(RuntimeDatabaseTest, TheBackupQueueIsStoredUnderItsOwnNamesWithoutNulls) {
    RuntimeDatabase::Initialize(*queue, prefs.get());
    BackupSlot::CreateNew();
    // Values follow the declared order, user id, transaction id, data. The user id is left empty
    // to see how a missing value is stored.
    BackupSlot::Get()->backingUpRequests.push_back({std::nullopt, std::string("tx-1"), std::string("H4s=")});
    BackupSlot::Save();
    queue->Flush();
    // The missing user id leaves no "UserId":null behind; its name is absent altogether. The other
    // names keep the capitals of the struct's fields, unlike the server's snake_case form.
    EXPECT_EQ(
        store.Read("BackupData"),
        std::optional<std::string>(
            R"({"Version":1,"backingUpRequests":[{"TransactionId":"tx-1","CompressedGameData":"H4s="}]})"));
}

}  // namespace
}  // namespace Game::Accounts

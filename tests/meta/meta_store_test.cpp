// The meta start-up over the real save file (SQLite in a temporary folder), as the game runs it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "accounts/record_store/runtime_database.h"
#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "core/data/save_group.h"
#include "core/json/json_convert_data.h"
#include "core/singletons/static_disposer.h"
#include "core/time/device_clock.h"
#include "meta/economy/inventories_api.h"
#include "meta/economy/user_data_collections.h"
#include "meta/energy/energy_packs.h"
#include "meta/energy/stamina_api.h"
#include "meta/notification/noti_system.h"
#include "meta/runtime/register_bindings.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/testing/hero_fixture.h"
#include "meta/testing/meta_testing.h"
#include "meta/testing/progression_fixture.h"
#include "meta/time/timer.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/worker_pool.h"
#include "run/base_gameplay_mode.h"
#include "run/mode/game_mode_operations.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"
#include "run/services/settings/settings_api.h"

namespace Game {
namespace {

using Inventories = RetentionLayer::Economy::Inventories::API;
using Counters = RetentionLayer::UserDataCollections::API;
using GameSystem::Port;

// Runs the meta start-up against a SQLite save file in a temporary folder and checks what is
// stored, what a restart reads back and what the start works out from the time that passed. Start
// opens the file, binds the records and initializes the runtime; Close flushes and takes it all
// down, so Close followed by Start plays a restart inside one process. The fixture's clock and
// folder outlive a Close, which lets a test move time on while the game is closed. Much of the
// state is static and shared by the whole process, so SetUp and TearDown must clear it around each
// test.
class MetaStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame loop is cleared and the worker pool made inline before anything is installed,
        // so background work runs on the test's own thread and results don't depend on timing.
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        RetentionLayer::Testing::InstallStaminaTable();
        RetentionLayer::Testing::InstallEnergyRefillTable();
        RetentionLayer::Testing::InstallProgressionTables();
        RetentionLayer::Testing::InstallGachaTables();
        GameSystem::Audio::AudioShortcut::Initialize(sound);
        Api::RunPortAdapters::InstallStandIns();
    }
    void TearDown() override {
        // Closing comes first: it flushes and disposes the records while the tables, ports and
        // clock they may use are still in place. Only then is the static state cleared. A test
        // that already closed its file passes through here again without harm, because Close
        // checks the queue.
        Close();
        RetentionLayer::Timers::Timer::ResetForTesting();
        RetentionLayer::StaminaAPI::ResetForTesting();
        RetentionLayer::Stamina::API::ResetForTesting();
        RetentionLayer::Notification::NotiSystem::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        GameSystem::Audio::AudioShortcut::ResetForTesting();
        Port<GameSystem::IHomeSettingOperations>::ResetForTesting();
        Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        Port<GameSystem::IInventoriesApi>::ResetForTesting();
        Port<GameSystem::IPopupController>::ResetForTesting();
        Port<GameSystem::ITutorialsController>::ResetForTesting();
        Port<GameSystem::IExperiencesApi>::ResetForTesting();
        Port<GameSystem::ITutorialsApi>::ResetForTesting();
        Analytics::API::ResetForTesting();
        RetentionLayer::Testing::ResetProgressionRecords();
        RetentionLayer::Testing::ResetGachaRecords();
        Wallet::ResetForTesting();
        MainMenu::ResetForTesting();
        LoadingViewController::ResetForTesting();
        RunResultOperations::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }

    // The save file opened and the records bound, as the game's start does.
    void Open() {
        // The order matters: the queue is built on the store, and the database is given the queue
        // and a raw pointer to the preferences. The fixture owns all three, so they must stay
        // alive until Dispose.
        sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
        queue = std::make_unique<platform::SaveQueue>(*sqlite);
        prefs = std::make_unique<platform::Preferences>(folder / "preferences.json");
        Accounts::RuntimeDatabase::Initialize(*queue, prefs.get());
    }
    void Start() {
        Open();
        Api::RuntimeApi::Initialize();
        Api::RunPortAdapters::Install();
    }
    // Everything written, the file closed and every slot empty.
    void Close() {
        // The queue is null if the test never opened the file or has closed it already. Flushing
        // has to come before Dispose, and the queue must go before the store it writes to.
        if (queue) queue->Flush();
        Accounts::RuntimeDatabase::Dispose();
        Quendar::Core::SaveGroup::ResetForTesting();
        queue.reset();
        sqlite.reset();
        prefs.reset();
    }
    std::optional<std::string> Stored(const std::string& key) {
        // Writes may still be waiting in the queue, so they are pushed out before the store is
        // read directly. Needs an open file; a key with no record gives an empty optional.
        queue->Flush();
        return sqlite->Read(key);
    }

    // Time stands at 10:00 UTC on 2025-06-01 and moves only when a test sets or advances it. The
    // clock belongs to the fixture, not to Start, so it keeps its time across a restart.
    Quendar::Core::ManualDeviceClock device{Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10)};
    platform::testing::TempFolder folder;
    platform::NullSoundManager sound;
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<platform::Preferences> prefs;
};

TEST_F(MetaStoreTest, AFreshStartSavesTheDefaultsWhichReadBackAfterARestart) {
    Start();
    const auto wallet = Stored("InventoryData");
    const auto counters = Stored("UserDataCollections");
    ASSERT_TRUE(wallet);
    EXPECT_NE(wallet->find(R"("Version":1)"), std::string::npos);
    // The first number is the energy that GetResource reports for stamina Id(0), which is 30 on a
    // fresh wallet.
    EXPECT_NE(wallet->find(R"("stamina":[30,5])"), std::string::npos) << *wallet;
    EXPECT_EQ(counters, std::optional<std::string>(R"({"Version":1,"counters":{}})"));
    const Quendar::Core::JsonConvertData json;
    // The wallet in memory is kept as text too, so the restart is compared both with the live
    // object and with the stored record.
    const std::string live = json.Serialize(Inventories::GetData());

    Close();
    Start();
    EXPECT_EQ(json.Serialize(Inventories::GetData()), live);
    // A start that changes nothing must leave the stored text exactly as it was, with no drift in
    // format or values.
    EXPECT_EQ(Stored("InventoryData"), wallet);
    EXPECT_TRUE(Counters::GetData()->counters.empty());
}

TEST_F(MetaStoreTest, AWalletStoredUnderAnotherVersionIsSetAsideAndReplaced) {
    const std::string old = R"({"Version":0,"currencies":[900,12]})";
    // Open without the runtime start: the old record has to be in the file before Initialize loads
    // the wallet, or there would be nothing to reject.
    Open();
    queue->WriteNow("InventoryData", old);
    Close();
    Start();
    // Nothing is carried over from the rejected record: the first currency is 0, not 900, and
    // energy has its default of 30.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(0)), 0);
    EXPECT_EQ(Inventories::GetResource(ResourceType::Stamina, Id(0)), 30);
    queue->Flush();
    std::optional<std::string> aside;
    // The key for the set-aside copy has a suffix after the prefix, so the keys are searched
    // instead of asking for one by name. A match at position 0 means the key starts with the
    // prefix.
    for (const auto& key : sqlite->Keys())
        if (key.rfind("InventoryData.bad.", 0) == 0) aside = sqlite->Read(key);
    // The old text must survive unchanged, character for character.
    EXPECT_EQ(aside, old);
}

TEST_F(MetaStoreTest, TheStartGuardPaysFromTheRealWallet) {
    Start();
    // These go in after Start, because its adapter install would otherwise come later and could
    // replace them. They record calls in place of real screens.
    Port<GameSystem::IPopupController>::Install(std::make_shared<GameSystem::RecordingPopupController>());
    MainMenu::Install(std::make_shared<RecordingMainMenu>());
    LoadingViewController::Install(std::make_shared<RecordingLoadingViewController>());
    RunResultOperations::Install(std::make_shared<RecordingRunResultOperations>());
    // Counts how often the guard reaches the load step; paying must lead to exactly one load.
    int loads = 0;
    auto start = GameModeOperations::StartGameModeAsync<int>(
        0,
        [&](int, platform::CancellationToken) {
            ++loads;
            return platform::CompletedTask();
        },
        [](int, platform::CancellationToken) { return platform::CompletedTask(); });
    // The start finishes over several frames, so the loop is stepped by hand. The limit of ten
    // turns a start that never completes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && !start.IsCompleted(); ++i) platform::FrameLoop::Main().Step(1.0 / 60.0);
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_FALSE(start.IsFaulted());
    EXPECT_EQ(loads, 1);
    // The fresh wallet holds 30 and the start costs 10, which leaves 20.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Stamina, Id(0)), 20);

    Close();
    // A second store on the same folder, opened after Close, sees only what reached the disk and
    // nothing held in memory.
    platform::SqliteSaveDataStore reopened(folder.Path());
    const auto text = reopened.Read("InventoryData");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("stamina":[20,5])"), std::string::npos) << *text;
    // The spend is also kept as a counter: the same 10 that left the wallet appears under the
    // resource's kind and id.
    EXPECT_NE(reopened.Read("UserDataCollections")->find(R"("resource_spent_Stamina_0":10)"),
              std::string::npos);
}

TEST_F(MetaStoreTest, TenRollsOfTheGoldChestKeepTheirPityAcrossARestart) {
    namespace Gacha = RetentionLayer::GachaSystems;
    Start();
    // With a fixed seed the rolls are repeatable. A banner built after the restart asks for the
    // seed again and so begins the same sequence from its start, while the pity count goes on from
    // the file.
    Gacha::EquipmentChestBanners::seedSource = [] { return 12345u; };
    auto banner = Gacha::EquipmentChestBanners::BuildShopBanner(12);
    // The rewards don't matter here; only the pity count that the rolls leave behind is checked.
    for (int roll = 0; roll < 10; ++roll) (void)banner->Gacha();
    Close();

    Start();
    const std::string key = "pity_trigger_equipment_chest_banner_12_10";
    // The count runs one ahead of the rolls made: ten rolls give 11, and the eleventh below gives
    // 12.
    EXPECT_EQ(Gacha::API::GetPityTimes(key), 11);
    EXPECT_NE(Stored("GachaData")->find("\"" + key + "\":11"), std::string::npos);
    // The eleventh roll is a normal one: the first of seed 12345's sequence, with its spread.
    auto rebuilt = Gacha::EquipmentChestBanners::BuildShopBanner(12);
    const Resource eleventh = rebuilt->Gacha();
    EXPECT_TRUE(eleventh.CompareKind(Gacha::EquipmentChestBanners::Record(12).pools[15].data));
    EXPECT_EQ(eleventh.amount, 12);
    EXPECT_EQ(Gacha::API::GetPityTimes(key), 12);
}

TEST_F(MetaStoreTest, ARotationStoredTenDaysAgoIsCaughtUpOnDisk) {
    namespace Rotating = RetentionLayer::RotatingChestSystems;
    // At 15:00 on 06-01 the first rotation is stored with a start at the next midnight, 06-02,
    // nine hours ahead of the clock.
    device.Set(Quendar::Core::DateTime::FromUtc(2025, 6, 1, 15));
    Start();
    EXPECT_EQ(
        Stored("RotatingChestData"),
        std::optional<std::string>(R"({"Version":1,"current":{"rotatingChestId":1,)"
                                   R"("equipmentChestConfigId":21,"startTime":"2025-06-02T00:00:00Z"}})"));
    Close();

    // The clock now reads 15:00 on 06-11. Rotations begin on 06-02, 06-05, 06-08 and 06-11, so the
    // last of these is the current one.
    device.Advance(std::chrono::hours(24 * 10));
    // Close leaves the notification system as it is, so it is cleared by hand to let the second
    // start begin without the first one's state.
    RetentionLayer::Notification::NotiSystem::ResetForTesting();
    Start();
    // 06-02 + three rotations of three days: rotation 1 again from 06-11.
    EXPECT_EQ(Rotating::API::GetCurrentRotation().startTime, Quendar::Core::DateTime::FromUtc(2025, 6, 11));
    Close();
    // Read through a new store after closing, which proves that the caught-up rotation was written
    // and not just worked out in memory.
    platform::SqliteSaveDataStore reopened(folder.Path());
    EXPECT_EQ(
        reopened.Read("RotatingChestData"),
        std::optional<std::string>(R"({"Version":1,"current":{"rotatingChestId":1,)"
                                   R"("equipmentChestConfigId":21,"startTime":"2025-06-11T00:00:00Z"}})"));
}

TEST_F(MetaStoreTest, EnergySpentBeforeAQuitRegeneratesForTheTimeTheGameWasClosed) {
    using namespace std::chrono_literals;
    Start();
    // Takes energy from 30 to 10 at 10:00, which starts the regeneration.
    Wallet::Spend(Resource::Stamina(RetentionLayer::StaminaType::Energy, 20));
    Close();  // flushed and closed, no tick between

    device.Advance(20min);
    RetentionLayer::Notification::NotiSystem::ResetForTesting();
    Start();
    auto& energy = RetentionLayer::StaminaAPI::GetStamina(RetentionLayer::StaminaType::Energy);
    // One energy returns every 6 minutes, so 20 minutes give 3 whole points, 10 + 3 = 13, with 2
    // minutes left over.
    EXPECT_EQ(Inventories::GetResource(ResourceType::Stamina, Id(0)), 13);
    // The 2 spare minutes count toward the next point, leaving 6 - 2 = 4.
    EXPECT_EQ(energy.TimeUntilNext().Value(), 4min);
    // 17 points are missing from 30, which is 17 * 6 = 102 minutes, less the 2 already served.
    EXPECT_EQ(energy.TimeUntilFull().Value(), 100min);
    const auto wallet = Stored("InventoryData");
    ASSERT_TRUE(wallet);
    // The stored time moves forward only by the points paid out, 3 * 6 = 18 minutes, and not to
    // the present 10:20. Storing 10:20 would lose the 2 spare minutes at each restart.
    EXPECT_NE(wallet->find(R"("LastTimeWithdrawEnergy":"2025-06-01T10:18:00Z")"), std::string::npos)
        << *wallet;
}

// The hero's records on the real save file, with the shipped equipment, talent and class tables
// and the talent perks bound.
class HeroStoreTest : public MetaStoreTest {
protected:
    using Perks = Quendar::Core::TypeBinder::Binded<ITalentPerkPassiveLogic>;
    void SetUp() override {
        // The base goes first, since it resets the shared state and installs the tables that the
        // hero tables join.
        MetaStoreTest::SetUp();
        RetentionLayer::Testing::InstallHeroTables();
        // The binder is emptied before RegisterBindings fills it, so no registration from an
        // earlier test remains when Perks is initialized.
        Quendar::Core::TypeBinder::Binder<ITalentPerkPassiveLogic>::ResetForTesting();
        RetentionLayer::RegisterBindings();
        Perks::ResetForTesting();
        Perks::Init(std::make_shared<Config::TalentPerkPassiveLogicBinder>());
    }
    void TearDown() override {
        // The base closes the save file first, so the hero records are flushed as the test left
        // them before they are reset.
        MetaStoreTest::TearDown();
        RetentionLayer::Testing::ResetHeroRecords();
        Port<GameSystem::IEquipmentsApi>::ResetForTesting();
        Port<GameSystem::ITalentsApi>::ResetForTesting();
        Port<GameSystem::IClassesApi>::ResetForTesting();
        Perks::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<ITalentPerkPassiveLogic>::ResetForTesting();
    }
};

TEST_F(HeroStoreTest, EquipmentTalentsAndClassesComeBackAfterARestart) {
    namespace RL = RetentionLayer;
    using Equipments = RL::Progressions::Equipments::API;
    using Talents = RL::Talents::API;
    using RL::CurrencyType;
    Start();
    // One item to equip, then the currencies and materials that the upgrade and the talents draw
    // on, then experience for the account and for class 1.
    Inventories::AddResource(Resource::Equipment(103, RL::EquipmentRarity::Common, 1));
    Inventories::AddResource(Resource::Currency(CurrencyType::Gold, 2000));
    Inventories::AddResource(Resource::Currency(CurrencyType::Diamond, 500));
    Inventories::AddResource(Resource::EquipEnhanceMaterials(RL::EquipmentType::Weapon, 5));
    Inventories::AddResource(Resource::Exp(RL::ExperienceType::Account, 280));
    Inventories::AddResource(Resource::ClassExp(1, 100));
    // The record gives out the guid itself, so it is read back from the only item in the list.
    const int32_t guid = Equipments::GetData()->resources.at(0).guid;
    // Each step must succeed; a silent error here would leave less to compare after the restart.
    ASSERT_FALSE(Equipments::Equip(0, guid).IsErr());
    ASSERT_FALSE(Equipments::Upgrade(0, guid).IsErr());
    ASSERT_FALSE(Equipments::SwapLockState(guid).IsErr());
    for (const int32_t core : {1, 2, 3})
        ASSERT_FALSE(Talents::UnlockTalent(RL::TalentType::Core, core).IsErr());
    ASSERT_FALSE(Talents::UnlockTalent(RL::TalentType::Perk, 1).IsErr());
    const float power = Equipments::PowerProperty().Value();
    const Quendar::Core::JsonConvertData json;
    const std::string equipment = json.Serialize(Equipments::GetData());
    const std::string talents = json.Serialize(RL::Progressions::Models::API::GetData());
    const std::string classes = json.Serialize(RL::Progressions::Classes::API::GetData());

    Close();
    Start();
    EXPECT_EQ(json.Serialize(Equipments::GetData()), equipment);
    EXPECT_EQ(json.Serialize(RL::Progressions::Models::API::GetData()), talents);
    EXPECT_EQ(json.Serialize(RL::Progressions::Classes::API::GetData()), classes);
    // The effects are rebuilt: the perk's energy, the class's level-up mark, the power once asked for.
    EXPECT_FLOAT_EQ(RL::StaminaAPI::GetStaminaCapacity(RL::StaminaType::Energy), 35);
    EXPECT_TRUE(RL::Progressions::Classes::API::IsClassLevelUp(1));
    // The power isn't recomputed by the start, so it has to be asked for before it can be compared
    // with the value from before the restart.
    Equipments::UpdatePowerProperty();
    EXPECT_FLOAT_EQ(Equipments::PowerProperty().Value(), power);
    EXPECT_EQ(Equipments::GetLockState(guid), LockState::Locked);
}

TEST_F(HeroStoreTest, AnEquipmentRecordOfAnotherVersionIsSetAsideAndReplaced) {
    const std::string old =
        R"({"Version":1,"currentGuid":7,"resources":[{"guid":7,"configId":103,"rarity":"Rare"}]})";
    // As with the wallet, the record is planted before the runtime loads it. Its version is 1,
    // while the equipment record now expects 2.
    Open();
    queue->WriteNow("EquipmentData", old);
    Close();
    Start();
    const auto& data = *RetentionLayer::Progressions::Equipments::API::GetData();
    EXPECT_EQ(data.Version, 2);
    EXPECT_TRUE(data.resources.empty());
    // The guid counter starts over at the lowest int32 and doesn't go on from the old record's 7.
    EXPECT_EQ(data.currentGuid, INT32_MIN);
    queue->Flush();
    bool kept = false;
    // One key must satisfy both tests, the prefix and the unchanged text; other keys can't undo a
    // match already found.
    for (const auto& key : sqlite->Keys())
        kept = kept || (key.rfind("EquipmentData.bad.", 0) == 0 &&
                        sqlite->Read(key) == std::optional<std::string>(old));
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace Game

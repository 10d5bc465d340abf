// The fifteen-day event over the real save file (SQLite in a temporary folder): a claimed quest and
// the next day's opening survive a quit and a restart exactly as an uninterrupted process keeps them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "accounts/record_store/runtime_database.h"
#include "core/data/save_group.h"
#include "core/singletons/static_disposer.h"
#include "core/time/device_clock.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/energy_packs.h"
#include "meta/energy/stamina_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/seven_days/seven_days_operations.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/testing/meta_testing.h"
#include "meta/testing/progression_fixture.h"
#include "meta/testing/quest_bindings.h"
#include "meta/testing/seven_days_fixture.h"
#include "meta/time/timer.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/worker_pool.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/toast_notification.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/classes_api.h"
#include "run/services/ports/equipments_api.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/talents_api.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game {
namespace {

using Inventories = RetentionLayer::Economy::Inventories::API;
using Event = RetentionLayer::SevenDaysQuestSystems::API;
using Quests = RetentionLayer::QuestSystems::API;
using Features = RetentionLayer::Features::API;
using GameSystem::Port;
using Quendar::Core::DateTime;
using namespace std::chrono_literals;

// The fixture plays several process lifetimes inside one test. Start and Quit bracket a lifetime,
// while the tables, the sound manager and the device clock belong to the whole test and outlast a
// Quit. What a second Start finds again therefore has to come from the folder it is given.
class SevenDaysStoreTest : public ::testing::Test {
protected:
    // Runs once per test, not once per Start, so nothing installed here may depend on an open save
    // file.
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        RetentionLayer::Testing::InstallStaminaTable();
        RetentionLayer::Testing::InstallEnergyRefillTable();
        RetentionLayer::Testing::InstallProgressionTables();
        RetentionLayer::Testing::InstallGachaTables();
        RetentionLayer::Testing::InstallSevenDaysTables();
        GameSystem::Audio::AudioShortcut::Initialize(sound);
        ToastNotification::Install(std::make_shared<RecordingToastNotification>());
    }
    void TearDown() override {
        // Quit comes first because it flushes the queue and disposes the database, which still
        // need the store. The ports and tables are dropped after that.
        Quit();
        ToastNotification::ResetForTesting();
        GameSystem::Audio::AudioShortcut::ResetForTesting();
        Port<GameSystem::IHomeSettingOperations>::ResetForTesting();
        Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        Port<GameSystem::IInventoriesApi>::ResetForTesting();
        Port<GameSystem::IPopupController>::ResetForTesting();
        Port<GameSystem::ITutorialsController>::ResetForTesting();
        Port<GameSystem::IExperiencesApi>::ResetForTesting();
        Port<GameSystem::ITutorialsApi>::ResetForTesting();
        Port<GameSystem::IResourceOperations>::ResetForTesting();
        Port<GameSystem::IAdsService>::ResetForTesting();
        Analytics::API::ResetForTesting();
        RetentionLayer::ProgressionLinks::ResetForTesting();
        RetentionLayer::Mails::Links::ResetForTesting();
        Wallet::ResetForTesting();
        Config::Loader::ResetForTesting();
        // Both platform switches go back to their defaults here, since they are process-wide and
        // the next test in the same binary would inherit them.
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }

    // The save file in `folder` opened, the records bound and the meta game started.
    void Start(const platform::testing::TempFolder& folder) {
        // The order is a chain of borrowed references: the queue writes into *sqlite, and the
        // database is handed the queue and a raw pointer to the preferences. Quit takes the chain
        // down from the other end. Passing the folder of an earlier Start reopens the same save,
        // which is how a restart is played.
        sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
        queue = std::make_unique<platform::SaveQueue>(*sqlite);
        prefs = std::make_unique<platform::Preferences>(folder / "preferences.json");
        Accounts::RuntimeDatabase::Initialize(*queue, prefs.get());
        Api::RunPortAdapters::InstallStandIns();
        Api::RuntimeApi::Initialize();
        Api::RunPortAdapters::Install();
    }
    // Everything written, the file closed, the process's state gone.
    void Quit() {
        // Pending writes have to reach the file before anything below is reset. The queue is null
        // before the first Start and after an earlier Quit, so TearDown may call this again after
        // a test that has already quit.
        if (queue) queue->Flush();
        Event::ResetForTesting();
        Quests::ResetForTesting();
        Accounts::RuntimeDatabase::Dispose();
        Quendar::Core::SaveGroup::ResetForTesting();
        // The queue holds a reference to the store, so it is destroyed first. Both go after
        // Dispose, because the database was initialized with the queue.
        queue.reset();
        sqlite.reset();
        prefs.reset();
        RetentionLayer::Timers::Timer::ResetForTesting();
        RetentionLayer::StaminaAPI::ResetForTesting();
        RetentionLayer::Stamina::API::ResetForTesting();
        RetentionLayer::Notification::NotiSystem::ResetForTesting();
        Quendar::Core::StaticDisposer::ResetForTesting();
        RetentionLayer::Testing::ResetProgressionRecords();
        RetentionLayer::Testing::ResetGachaRecords();
        // A new process has none of the run's ports until its start-up installs them.
        Port<GameSystem::IEquipmentsApi>::ResetForTesting();
        Port<GameSystem::ITalentsApi>::ResetForTesting();
        Port<GameSystem::IClassesApi>::ResetForTesting();
    }
    // The event started, day 1's energy quest completed by spending and claimed by a tap.
    void StartEventAndClaim() {
        // The feature is activated before the event is initialized. On a first start the feature
        // is not yet active, so the event is initialized by hand here; the activation is also what
        // lets a later Start on the same folder bring the event up by itself.
        Features::ActiveFeature(RetentionLayer::FeaturesType::UnlockSevenDaysQuest);
        Event::Instance().Initialize();
        // The spend must follow Initialize, since it is the running event that has to count these
        // 20 energy towards its quest.
        Inventories::Spend(Resource::Stamina(RetentionLayer::StaminaType::Energy, 20));
        RetentionLayer::SevenDaysQuestSystems::Operations operations;
        // Days and quests are counted from zero: day service 0 is day 1, and the {0} below picks
        // its first quest, the one read back later as questStacks[0].quests[0].
        auto day = operations.Missions().GetDayService(0).Value;
        auto tap = day->SelectAsync({0}, {});
        // The tap is asynchronous, so one frame runs before the operations are released. The task
        // stays in a local until then, and the test reads the outcome from the record instead of
        // from the task.
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
        operations.Release();
    }
    std::string Text() {
        // The read goes straight to the store, past the queue, so a change still waiting in the
        // queue would be missed without this flush. Call it only between Start and Quit: both
        // pointers are used without a check.
        queue->Flush();
        return sqlite->Read("SevenDaysQuestData").value_or("");
    }

    RetentionLayer::Testing::QuestBindings bindings;
    // Moves only when a test calls Advance or Set, so the time that passes between a Quit and the
    // next Start is exactly what the test chooses.
    Quendar::Core::ManualDeviceClock device{DateTime::FromUtc(2025, 6, 1, 10)};
    platform::NullSoundManager sound;
    // Members are destroyed in reverse order of declaration, so the store has to stay above the
    // queue that refers to it.
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<platform::Preferences> prefs;
};

TEST_F(SevenDaysStoreTest, ARestartTheNextDayFindsTheRecordAsAnUninterruptedProcessKeepsIt) {
    // Uninterrupted: the clock runs through the night to 09:00 the next day.
    platform::testing::TempFolder straight;
    Start(straight);
    StartEventAndClaim();
    // From 10:00, 23 hours in one-second steps end at 09:00 on 2 June, crossing midnight after 14
    // hours (50,400 steps). The clock moves before each Tick, so the timer works with the new
    // time.
    for (Quendar::Core::TickSpan left = 23h; left > 0s; left -= 1s) {
        device.Advance(1s);
        RetentionLayer::Timers::Timer::Instance().Tick(1s);
    }
    // Taken while the store is still open; Quit destroys it.
    const std::string uninterrupted = Text();
    Quit();

    // The second run begins at the same instant as the first, in an empty folder of its own. The
    // final comparison covers the whole text of the record, so a different start could show up in
    // it as a difference.
    device.Set(DateTime::FromUtc(2025, 6, 1, 10));
    platform::testing::TempFolder folder;
    Start(folder);
    StartEventAndClaim();
    // A copy, not a reference: the Quit below resets the event's state, and these values are
    // compared again after the restart.
    const auto before = *Event::Slot::Get();
    EXPECT_EQ(before.questStacks[0].quests[0].status, Status::Claimed);
    EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(1)), 15);
    Quit();

    // The same instant at which the uninterrupted run stopped. The midnight between 1 and 2 June
    // passes while no process is running, so the opening of day 2 has to be caught up at start-up.
    device.Set(DateTime::FromUtc(2025, 6, 2, 9));
    Start(folder);  // the feature is active: its start-up starts the event
    const auto& after = *Event::Slot::Get();
    // One midnight has passed, so exactly one more day opens: index 1 is active and index 2 is
    // not.
    EXPECT_EQ(after.questStacks[1].status, Status::Active);
    EXPECT_EQ(after.questStacks[2].status, Status::Inactive);
    // Together with the check of stack 0 below, this covers each stack but index 1, the one that
    // was due to change.
    for (size_t d = 2; d < after.questStacks.size(); ++d)
        EXPECT_EQ(after.questStacks[d], before.questStacks[d]);
    EXPECT_EQ(after.questStacks[0], before.questStacks[0]);
    EXPECT_EQ(after.standardClaimedRewards, before.standardClaimedRewards);
    // Fifteen days counted from midnight of the first day, not from the 10:00 start: 1 June plus
    // 15 is 16 June at 00:00.
    EXPECT_EQ(after.endTime, DateTime::FromUtc(2025, 6, 16));
    EXPECT_EQ(Quests::Quests().size(), 45u);  // the live set rebuilt: every record, the claimed one too
    EXPECT_EQ(Event::Instance().GetXp(), 10);
    // Compares the stored text as a whole, which also catches a difference in a field that none of
    // the checks above names.
    EXPECT_EQ(Text(), uninterrupted);
}

}  // namespace
}  // namespace Game

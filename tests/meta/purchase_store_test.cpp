// A purchase on the real save file (SQLite in a temporary folder): the store closes it only once
// what it paid for is on disk.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "accounts/record_store/runtime_database.h"
#include "config/loader/loader.h"
#include "core/data/save_group.h"
#include "core/singletons/static_disposer.h"
#include "core/time/device_clock.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/energy_packs.h"
#include "meta/energy/stamina_api.h"
#include "meta/links/mails.h"
#include "meta/links/store_links.h"
#include "meta/mailbox/mails_api.h"
#include "meta/notification/noti_system.h"
#include "meta/purchases/iaps_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/testing/meta_testing.h"
#include "meta/testing/offers_fixture.h"
#include "meta/testing/progression_fixture.h"
#include "meta/time/timer.h"
#include "platform/audio/null_sound_manager.h"
#include "platform/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "platform/purchasing/simulated_purchasing_service.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tasks/worker_pool.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/toast_notification.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game {
namespace {

using Inventories = RetentionLayer::Economy::Inventories::API;
using IAPs = RetentionLayer::IAPs::API;
using GameSystem::Port;

// Buys products from a simulated store and checks that the goods are already in the SQLite file at
// the moment the store is told the purchase is confirmed. The tests hook the store's onConfirm and
// read the file from inside it, past the save queue, so a write that is still waiting counts as
// missing. Start brings the game up on the file, and Restart flushes, drops the records and starts
// again on the same folder. The simulated store and the clock live on through a restart, as things
// outside the game would.
class PurchaseStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        RetentionLayer::Testing::InstallStaminaTable();
        RetentionLayer::Testing::InstallEnergyRefillTable();
        RetentionLayer::Testing::InstallProgressionTables();
        RetentionLayer::Testing::InstallGachaTables();
        // Table sets are replaced whole, so the current one is copied, given the purchase table
        // and installed again. Starting from an empty set would drop the stamina, progression and
        // gacha tables installed above.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        set->IAPConfig = RetentionLayer::Testing::CsvTable<Config::IAPConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/IAPs/IAPConfig"));
        Config::Loader::Install(set);
        RetentionLayer::Testing::InstallOfferTables();
        GameSystem::Audio::AudioShortcut::Initialize(sound);
        ToastNotification::Install(std::make_shared<RecordingToastNotification>());
        // The fixture shares ownership with the service slot, so tests can hook the store's
        // confirm and look at its open purchases.
        store = std::make_shared<platform::SimulatedPurchasingService>();
        platform::IPurchasingService::Install(store);
        RetentionLayer::IAPs::ProcessPurchaseCounts::Install();
        Api::RunPortAdapters::InstallStandIns();
    }
    void TearDown() override {
        // The queue is null if a test stopped before Start. Otherwise pending writes go out first,
        // then the records are disposed, and only then do the queue and the store beneath it go
        // away.
        if (queue) queue->Flush();
        Accounts::RuntimeDatabase::Dispose();
        Quendar::Core::SaveGroup::ResetForTesting();
        queue.reset();
        sqlite.reset();
        prefs.reset();
        IAPs::ResetForTesting();
        RetentionLayer::IAPs::ProcessPurchaseCounts::ResetForTesting();
        RetentionLayer::StoreLinks::ResetForTesting();
        platform::IPurchasingService::ResetForTesting();
        RetentionLayer::Mails::Links::ResetForTesting();
        ToastNotification::ResetForTesting();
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
        Port<GameSystem::IResourceOperations>::ResetForTesting();
        Port<GameSystem::IAdsService>::ResetForTesting();
        Analytics::API::ResetForTesting();
        RetentionLayer::Testing::ResetProgressionRecords();
        RetentionLayer::Testing::ResetGachaRecords();
        RetentionLayer::Testing::ResetOfferRecords();
        Wallet::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
    }

    void Start() {
        sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
        queue = std::make_unique<platform::SaveQueue>(*sqlite);
        prefs = std::make_unique<platform::Preferences>(folder / "preferences.json");
        // The database must be bound to the queue, and the purchases given their preferences,
        // before Initialize brings up the runtime that uses them.
        Accounts::RuntimeDatabase::Initialize(*queue, prefs.get());
        IAPs::SetPreferences(prefs.get());
        Api::RuntimeApi::Initialize();
        Api::RunPortAdapters::Install();
    }

    // As the game quits and starts again on the same file.
    void Restart() {
        // Flushing first matters, because whatever is still queued would be lost to the next
        // start. The records are then disposed while the queue still exists, and the offer records
        // and timers are cleared so the next start takes its state from the file.
        queue->Flush();
        Accounts::RuntimeDatabase::Dispose();
        RetentionLayer::Testing::ResetOfferRecords();
        RetentionLayer::Timers::Timer::ResetForTesting();
        // The queue goes before the store it refers to; Start then builds new ones on the same
        // folder.
        queue.reset();
        sqlite.reset();
        Start();
    }

    // The diamonds of the wallet as the file holds it, read past the queue.
    std::optional<int> DiamondsOnDisk() const {
        // There is no flush here on purpose. Flushing would put the grant on disk by itself and
        // hide a confirm that came too early.
        const auto text = sqlite->Read("InventoryData");
        std::smatch match;
        // Captures the first two currencies; the second is Id(1), the diamonds. From
        // "currencies":[0,80 it takes 80. A minus sign is accepted too.
        static const std::regex currencies(R"re("currencies":\[(-?\d+),(-?\d+))re");
        // A missing record and a text without the two numbers both give an empty optional, which
        // can't be mistaken for a balance of 0.
        if (!text || !std::regex_search(*text, match, currencies)) return std::nullopt;
        return std::stoi(match[2]);
    }

    Quendar::Core::ManualDeviceClock device{Quendar::Core::DateTime::FromUtc(2025, 6, 1, 10)};
    platform::testing::TempFolder folder;
    platform::NullSoundManager sound;
    std::shared_ptr<platform::SimulatedPurchasingService> store;
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> queue;
    std::unique_ptr<platform::Preferences> prefs;
};

TEST_F(PurchaseStoreTest, TheFileHoldsTheGrantWhenTheStoreHearsTheConfirm) {
    Start();
    // The store becomes ready during a frame, so one is run before buying.
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
    ASSERT_TRUE(store->IsReady());
    // The expected balance is measured from here, so the test doesn't depend on what a new wallet
    // holds.
    const int before = Inventories::GetResource(ResourceType::Currency, Id(1));
    // Plays the part of a screen that takes the goods: it adds the diamonds when the purchase is
    // announced, which has to happen before the confirm. The returned handle is kept until the
    // test ends.
    auto owner = IAPs::OnPurchase.Subscribe([](const Quendar::Core::Result<std::string>& result) {
        if (result.Value == "top_up_diamond_01")
            Inventories::AddResource({ResourceType::Currency, Id(1), 80});
    });
    // Stays empty if the confirm never arrives, so the comparison below fails in that case as
    // well.
    std::optional<int> onDiskAtConfirm;
    store->onConfirm = [&](const platform::PurchasingProduct&) { onDiskAtConfirm = DiamondsOnDisk(); };
    // Writes go to the worker thread as in the game, so only a flush puts them on disk in time.
    platform::WorkerPool::SetInline(false);

    IAPs::Buy("top_up_diamond_01");
    // Two frames are enough for the purchase to run from the request to the confirm.
    platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
    EXPECT_EQ(onDiskAtConfirm, std::optional<int>(before + 80));
    // An empty list shows that the store has closed the purchase and won't offer it again.
    EXPECT_TRUE(store->OpenPurchases().empty());
}

// No screen takes the goods: they reach the mailbox inside the purchase's commit, so the file
// holds the mail when the store hears the confirm; a restart finds it once, and its claim (as the
// mail screen will: the claim, then the wallet) survives the next one.
TEST_F(PurchaseStoreTest, APurchaseNoScreenTakesIsAMailOnTheFileAndItsClaimIsKept) {
    using Mails = RetentionLayer::Mails::API;
    // Each product with the diamonds its mail should bring: a plain top-up and a pack.
    const struct {
        const char* key;
        int diamonds;
    } rows[] = {{"top_up_diamond_01", 80}, {"pack_chap_000", 300}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // The first row starts the game and the second restarts it on the same file, so the second
        // purchase meets a mailbox that already holds the first row's claimed mail.
        if (sqlite)
            Restart();
        else
            Start();
        platform::FrameLoop::Main().RunFrames(1, 1.0 / 60);
        ASSERT_TRUE(store->IsReady());
        const int before = Inventories::GetResource(ResourceType::Currency, Id(1));
        bool mailOnDisk = false;
        // Set again for each row, because the hook captures this row's variables by reference.
        store->onConfirm = [&](const platform::PurchasingProduct&) {
            const auto text = sqlite->Read("MailData");
            // The mail is recognized by its title, which is the product key.
            mailOnDisk =
                text && text->find(std::string("\"title\":\"") + row.key + "\"") != std::string::npos;
        };
        // Background writes leave the test's thread for the purchase, so an unflushed mail
        // wouldn't reach the file in time for the confirm. Inline mode returns afterwards to keep
        // the restarts predictable.
        platform::WorkerPool::SetInline(false);
        IAPs::Buy(row.key);
        platform::FrameLoop::Main().RunFrames(2, 1.0 / 60);
        platform::WorkerPool::SetInline(true);
        EXPECT_TRUE(mailOnDisk);
        EXPECT_TRUE(store->OpenPurchases().empty());
        // The purchase alone must not touch the wallet; the diamonds wait in the mail until it is
        // claimed.
        EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(1)), before);

        Restart();
        // Counting the matches, instead of stopping at the first, catches a mail that was
        // delivered twice. Claimed mails are passed over.
        int32_t id = -1, found = 0;
        for (const auto& mail : Mails::GetAllMails())
            if (mail->title == row.key && !mail->Is(RetentionLayer::Mails::Mail::States::Claimed)) {
                id = mail->id;
                ++found;
            }
        ASSERT_EQ(found, 1);
        std::vector<Resource> goods;
        // The claim marks the mail and hands out its goods, but adding them to the wallet is left
        // to the caller.
        ASSERT_TRUE(Mails::TryClaimMail(id, goods));
        Inventories::AddResources(goods);

        // The flush in this restart saves both halves of the claim, the mark on the mail and the
        // new balance.
        Restart();
        // Exactly one grant: 80 more for the first row and 300 more for the second, each counted
        // from that row's own starting balance.
        EXPECT_EQ(Inventories::GetResource(ResourceType::Currency, Id(1)), before + row.diamonds);
        RetentionLayer::Mails::MailPtr mail;
        // A claimed mail stays in the mailbox under the same id, and its saved mark is what shows
        // that the goods were already taken.
        ASSERT_TRUE(Mails::TryGetMail(id, mail));
        EXPECT_TRUE(mail->Is(RetentionLayer::Mails::Mail::States::Claimed));
    }
}

}  // namespace
}  // namespace Game

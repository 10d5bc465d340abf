#include "accounts/persistence/testing/persistence_fixture.h"

#include <cstdlib>

#include "accounts/persistence/account_links.h"
#include "accounts/persistence/player_members.h"
#include "accounts/persistence/save_operations.h"
#include "accounts/record_store/account_records.h"
#include "accounts/record_store/runtime_database.h"
#include "config/loader/loader.h"
#include "core/data/save_group.h"
#include "core/singletons/static_disposer.h"
#include "core/utilities/gzip_helper.h"
#include "meta/adverts/rewarded_ads.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/energy_packs.h"
#include "meta/energy/stamina_api.h"
#include "meta/gacha/rotating_chest_systems.h"
#include "meta/notification/noti_system.h"
#include "meta/purchases/iaps_api.h"
#include "meta/quests/quest_systems_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "meta/runtime/runtime_api.h"
#include "meta/seven_days/seven_days_quest_systems.h"
#include "meta/testing/gacha_fixture.h"
#include "meta/testing/meta_testing.h"
#include "meta/testing/progression_fixture.h"
#include "meta/time/timer.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/api_helper.h"
#include "online/net/network_status.h"
#include "platform/prefs/credentials_store.h"
#include "platform/tasks/worker_pool.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/run_result_operations.h"
#include "run/mode/ports/wallet.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game::Accounts::Testing {
namespace {

using GameSystem::Port;
using Quendar::Online::ApiHelper;
using Quendar::Online::AuthenticationApi;
using Quendar::Online::GameRouteType;
using Quendar::Online::GClient;

constexpr const char* kPassword = "s3cret-Pa55word";

}  // namespace

void PersistenceFixture::SetUp() {
    OnlineFixture::SetUp();
    // The status is cleared and checked anew, so that a test that ended offline does not pass that
    // state on to this one.
    Quendar::Online::NetworkStatus::ResetForTesting();
    auto check = Quendar::Online::NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);
    GClient::ResetForTesting();
    AuthenticationApi::ResetForTesting();
    platform::CredentialsStore::ResetForTesting();
    // The old value is kept only if the variable was set, so TearDown can tell restoring it from
    // removing it.
    if (const char* old = std::getenv("CLAWRUN_DATA_HOME")) oldHome_ = old;
    ::setenv("CLAWRUN_DATA_HOME", home.Path().c_str(), 1);
    GClient::Initialize({cas_.BaseUrl(), game_.BaseUrl(), kClientId});

    // Pool work runs inline during a test, which keeps its order fixed; TearDown switches this
    // back for the tests that follow.
    platform::WorkerPool::SetInline(true);
    Quendar::Core::StaticDisposer::ResetForTesting();
    RetentionLayer::Testing::InstallStaminaTable();
    RetentionLayer::Testing::InstallEnergyRefillTable();
    RetentionLayer::Testing::InstallProgressionTables();
    RetentionLayer::Testing::InstallGachaTables();
    GameSystem::Audio::AudioShortcut::Initialize(sound);
    Api::RunPortAdapters::InstallStandIns();
    popups = std::make_shared<GameSystem::RecordingPopupController>();
    Port<GameSystem::IPopupController>::Install(popups);
    loading = std::make_shared<RecordingLoadingViewController>();
    LoadingViewController::Install(loading);
    // Counts instead of ending the session, so the login state survives a 401. The hook holds a
    // pointer to this fixture and must be cleared before the fixture is destroyed, which TearDown
    // does.
    AccountLinks::removeSession = [this] { ++removeSessionCalls; };
}

void PersistenceFixture::TearDown() {
    // Comes first so that queued writes are flushed while the records and services are still in
    // place.
    Close();
    AccountLinks::ResetForTesting();
    RetentionLayer::SevenDaysQuestSystems::API::ResetForTesting();
    RetentionLayer::RotatingChestSystems::API::ResetForTesting();
    RetentionLayer::QuestSystems::API::ResetForTesting();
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
    Port<GameSystem::IEquipmentsApi>::ResetForTesting();
    Port<GameSystem::ITalentsApi>::ResetForTesting();
    Port<GameSystem::IClassesApi>::ResetForTesting();
    Port<GameSystem::IAdsService>::ResetForTesting();
    Analytics::API::ResetForTesting();
    RetentionLayer::Testing::ResetProgressionRecords();
    RetentionLayer::Testing::ResetGachaRecords();
    RetentionLayer::Accounts::Slot::ResetForTesting();
    GameSystem::BackupSystems::Slot::ResetForTesting();
    RetentionLayer::IAPs::API::ResetForTesting();
    Quendar::Ads::API<Quendar::Ads::RewardAds>::ResetForTesting();
    Wallet::ResetForTesting();
    MainMenu::ResetForTesting();
    LoadingViewController::ResetForTesting();
    RunResultOperations::ResetForTesting();
    Config::Loader::ResetForTesting();
    platform::WorkerPool::SetInline(false);
    GClient::ResetForTesting();
    AuthenticationApi::ResetForTesting();
    platform::CredentialsStore::ResetForTesting();
    if (oldHome_)
        ::setenv("CLAWRUN_DATA_HOME", oldHome_->c_str(), 1);
    else
        ::unsetenv("CLAWRUN_DATA_HOME");
    // The base goes last, the reverse of SetUp, because the resets above may still concern
    // services built on its servers.
    OnlineFixture::TearDown();
}

void PersistenceFixture::Open() {
    // The queue writes into this store and the database uses both the queue and the preferences,
    // so they are made in this order and Close takes them down the other way round.
    sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
    queue = std::make_unique<platform::SaveQueue>(*sqlite);
    prefs = std::make_unique<platform::Preferences>(folder / "preferences.json");
    RuntimeDatabase::Initialize(*queue, prefs.get());
}

void PersistenceFixture::Start() {
    Open();
    // The account facade's start-up is not here: its record is made as that start-up makes it.
    if (!RetentionLayer::Accounts::Slot::IsContains()) {
        // Only for a folder without an account: after Close and a second Start the stored record
        // is kept, with its id and sync time.
        RetentionLayer::Accounts::Slot::CreateNew();
        RetentionLayer::Accounts::Slot::Save();
    }
    // Noted before the meta start-up, so that the disposal registered by this very Start is
    // counted by StartUps.
    disposalsAtStart_ = Quendar::Core::StaticDisposer::InstancesDisposeAction().size();
    Api::RuntimeApi::Initialize();
    Api::RunPortAdapters::Install();
}

size_t PersistenceFixture::StartUps() const {
    // Every meta start-up registers its quit-time disposal once more.
    return Quendar::Core::StaticDisposer::InstancesDisposeAction().size() - disposalsAtStart_;
}

void PersistenceFixture::Close() {
    // The queue is null if the test opened no store. Writes still waiting in it must reach the
    // store before both are destroyed.
    if (queue) queue->Flush();
    RuntimeDatabase::Dispose();
    Quendar::Core::SaveGroup::ResetForTesting();
    // The queue was built on a reference to the store and so has to go before it.
    queue.reset();
    sqlite.reset();
    prefs.reset();
}

std::map<std::string, std::string> PersistenceFixture::Rows() {
    // Records are written through the queue, so without the flush the rows could lag behind the
    // live state. Needs an open store, as the pointers are not tested here.
    queue->Flush();
    std::map<std::string, std::string> rows;
    // A key whose read gives nothing is kept with empty text, while Stored returns no value for
    // it.
    for (const auto& key : sqlite->Keys()) rows[key] = sqlite->Read(key).value_or("");
    return rows;
}

std::optional<std::string> PersistenceFixture::Stored(const std::string& key) {
    queue->Flush();
    return sqlite->Read(key);
}

// Adds to whatever the player already holds and sends the result. It needs a session the server
// accepts, so SignIn comes first. A failed assertion leaves only this helper; the calling test
// goes on unless it looks for the failure.
void PersistenceFixture::SaveRichPlayer() {
    using Inventories = RetentionLayer::Economy::Inventories::API;
    Inventories::AddResource(Resource::Currency(RetentionLayer::CurrencyType::Gold, 120));
    Inventories::AddResource(Resource::Currency(RetentionLayer::CurrencyType::Diamond, 7));
    Inventories::AddResource(Resource::EquipEnhanceMaterials(RetentionLayer::EquipmentType::Ring, 4));
    const auto saved = Await(SaveOperations::SaveAllAsync({}));
    ASSERT_EQ(saved.RespCode, 200) << saved.ToString();
}

void PersistenceFixture::ChangeEverything() {
    for (const PlayerMember& row : PlayerMembers()) {
        // Not every row has a release step; where there is one, it runs before the record is
        // replaced by null.
        if (row.release) row.release();
        row.overwrite(nullptr);
    }
    // The inventory is not in the player table, so it is changed by itself: a player with 120 gold
    // now holds 1119.
    RetentionLayer::Economy::Inventories::API::AddResource(
        Resource::Currency(RetentionLayer::CurrencyType::Gold, 999));
}

// The stored rows to compare before and after an operation. AccountData is dropped because a save
// moves its lastSyncTime; a difference in any of the four erased rows will not show up in such a
// comparison.
std::map<std::string, std::string> PersistenceFixture::PlayerRows() {
    auto rows = Rows();
    rows.erase("AccountData");
    rows.erase("ExperienceData");
    rows.erase("IdleData");
    rows.erase("SevenDaysQuestData");
    return rows;
}

// Signs in twice, as the game server needs the token of the first sign-in: the password login
// yields a session, whose token goes in the header of the Login request. The answer carries the
// game session token and the player id, which is returned.
std::string PersistenceFixture::SignIn() {
    cas_.AddAccount("player@example.com", std::string(kPassword));
    const auto signedIn = Await(AuthenticationApi::LoginPasswordAsync("player@example.com", kPassword, {}));
    EXPECT_FALSE(signedIn.IsErr());
    auto request = GClient::Game()[GameRouteType::Login];
    request->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, AuthenticationApi::Session()->Token);
    // The payload is the gzipped text of an empty JSON object, so this sign-in brings no player
    // data along.
    ApiHelper::SetPayload(*request, Quendar::Core::GzipHelper::CompressToString("{}"));
    const auto answer = Await(ApiHelper::SendSafeAsync<Quendar::Online::LoginResp>(request, nullptr, {}));
    EXPECT_EQ(answer.RespCode, 200);
    sessionToken = answer.Value.Token;
    // Set on the shared client, so later requests carry the session, until a test overwrites the
    // header.
    GClient::Game().WithHeaders("X-Session-Token", sessionToken);
    if (auto account = RetentionLayer::Accounts::Slot::Get()) {
        // The id stored here is what later snapshots carry as user_id.
        account->id = answer.Value.PlayerInfo.ID;
        account->isLinked = answer.Value.PlayerInfo.IsLinked;
        RetentionLayer::Accounts::Slot::Save();
    }
    // Reads the slot on each call, so replacing or unlinking the account changes the login state
    // at once. Until SignIn has run, this hook is not in place.
    AccountLinks::isLoggedIn = [] {
        const auto account = RetentionLayer::Accounts::Slot::Get();
        return account && account->isLinked;
    };
    return answer.Value.PlayerInfo.ID;
}

}  // namespace Game::Accounts::Testing

/*
 * Builds a game account for tests from working parts: loopback servers, an SQLite save file and a
 * credentials home in temporary folders. SetUp clears the process-wide state, points the client at
 * the servers and calls Open; TearDown starts with Close and undoes the rest. Open and Close leave
 * the folder in place, which lets Restart read back what was saved. The sign-in, guest and network
 * helpers run their task to its end before they return.
 */
#include "accounts/game_account/testing/game_account_fixture.h"

#include <cstdlib>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/account_links.h"
#include "accounts/record_store/account_records.h"
#include "core/data/save_group.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "core/utilities/gzip_helper.h"
#include "meta/time/timer.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/api_helper.h"
#include "online/net/network_status.h"
#include "platform/net/reachability.h"
#include "platform/prefs/credentials_store.h"
#include "platform/tasks/worker_pool.h"

namespace Game::RetentionLayer::Accounts::Testing {
namespace {

using Quendar::Online::AuthenticationApi;
using Quendar::Online::GClient;
using Quendar::Online::NetworkStatus;

}  // namespace

void GameAccountFixture::SetUp() {
    OnlineFixture::SetUp();
    NetworkStatus::ResetForTesting();
    auto check = NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);
    GClient::ResetForTesting();
    AuthenticationApi::ResetForTesting();
    platform::CredentialsStore::ResetForTesting();
    API::ResetForTesting();
    // Stays empty when the variable was not set, so that TearDown unsets it instead of leaving an
    // empty value.
    if (const char* old = std::getenv("CLAWRUN_DATA_HOME")) oldHome_ = old;
    ::setenv("CLAWRUN_DATA_HOME", home.Path().c_str(), 1);
    GClient::Initialize({cas_.BaseUrl(), game_.BaseUrl(), kClientId});
    platform::WorkerPool::SetInline(true);
    Open();
}

void GameAccountFixture::TearDown() {
    Close();
    Game::Accounts::AccountLinks::ResetForTesting();
    Timers::Timer::ResetForTesting();
    platform::WorkerPool::SetInline(false);
    GClient::ResetForTesting();
    AuthenticationApi::ResetForTesting();
    platform::CredentialsStore::ResetForTesting();
    if (oldHome_)
        ::setenv("CLAWRUN_DATA_HOME", oldHome_->c_str(), 1);
    else
        ::unsetenv("CLAWRUN_DATA_HOME");
    OnlineFixture::TearDown();
}

void GameAccountFixture::Open() {
    // Built from the bottom up: the queue refers to the store, and both storages refer to the
    // queue.
    sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder.Path());
    queue = std::make_unique<platform::SaveQueue>(*sqlite);
    auto converter = std::make_shared<Quendar::Core::JsonConvertData>();
    Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<Data>>("AccountData", converter, *queue));
    GameSystem::BackupSystems::Slot::Initialize(
        std::make_shared<Quendar::Core::StoreDataStorage<GameSystem::BackupSystems::Data>>(
            "BackupData", converter, *queue));
}

void GameAccountFixture::Close() {
    // Pending writes are flushed while the store still exists. The slots are reset before the
    // queue their storages were built on, and the queue goes before the store it refers to. A
    // second Close finds no queue and skips the flush.
    if (queue) queue->Flush();
    API::ResetForTesting();
    Slot::ResetForTesting();
    GameSystem::BackupSystems::Slot::ResetForTesting();
    Quendar::Core::SaveGroup::ResetForTesting();
    queue.reset();
    sqlite.reset();
}

void GameAccountFixture::Restart() {
    Close();
    Open();
}

std::optional<std::string> GameAccountFixture::Stored(const std::string& key) {
    // Flushed first so that the read sees saves still waiting in the queue. Needs an open save
    // file: after Close both pointers are null.
    queue->Flush();
    return sqlite->Read(key);
}

void GameAccountFixture::SignInAccountServer(const std::string& email) {
    cas_.AddAccount(email, std::string(kPassword));
    const auto signedIn = Await(AuthenticationApi::LoginPasswordAsync(email, kPassword, {}));
    ASSERT_FALSE(signedIn.IsErr());
}

std::string GameAccountFixture::HoldGuestSession() {
    auto request = GClient::Game()[Quendar::Online::GameRouteType::LoginAsGuest];
    Quendar::Online::ApiHelper::SetPayload(*request, Quendar::Core::GzipHelper::CompressToString("{}"));
    const auto answer =
        Await(Quendar::Online::ApiHelper::SendSafeAsync<Quendar::Online::LoginResp>(request, nullptr, {}));
    // EXPECT rather than ASSERT: GoogleTest's fatal checks return no value, so they cannot stand
    // in a function that returns a string.
    EXPECT_EQ(answer.RespCode, 200);
    API::SaveSession(answer.Value);
    return answer.Value.PlayerInfo.ID;
}

void GameAccountFixture::GoOffline() {
    reachability_->Set(platform::net::NetworkReachability::NotReachable);
    // Checked again so that NetworkStatus has taken in the new reachability before the test goes
    // on.
    auto check = NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);
}

void GameAccountFixture::GoOnline() {
    reachability_->Set(platform::net::NetworkReachability::ViaLocalAreaNetwork);
    auto check = NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);
}

}  // namespace Game::RetentionLayer::Accounts::Testing

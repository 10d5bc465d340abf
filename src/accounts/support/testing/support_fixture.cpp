/*
 * Builds and takes down the shared surroundings of the support tests: loopback servers behind the
 * client, an in-memory account record, and recording ports for toasts, popups and the browser.
 * SetUp resets the static services before it installs its own, since they outlive a single test
 * and could carry state over from the one before. TearDown flushes the save queue, then lets go of
 * the layers from the users down to the store. The helpers drive their tasks through the fixture's
 * loop, so a test looks at the recorders after the work has been stepped.
 */
#include "accounts/support/testing/support_fixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/account_links.h"
#include "accounts/record_store/account_records.h"
#include "accounts/support/support_services.h"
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
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Support::Testing {
namespace {

using Quendar::Online::AuthenticationApi;
using Quendar::Online::GClient;
using Quendar::Online::NetworkStatus;

}  // namespace

void SupportFixture::SetUp() {
    OnlineFixture::SetUp();
    NetworkStatus::ResetForTesting();
    auto check = NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);
    GClient::ResetForTesting();
    AuthenticationApi::ResetForTesting();
    platform::CredentialsStore::ResetForTesting();
    Accounts::API::ResetForTesting();
    // An unset variable leaves oldHome_ empty, which TearDown takes as the sign to unset it again
    // rather than restore a value.
    if (const char* old = std::getenv("CLAWRUN_DATA_HOME")) oldHome_ = old;
    ::setenv("CLAWRUN_DATA_HOME", home.Path().c_str(), 1);
    GClient::Initialize({cas_.BaseUrl(), game_.BaseUrl(), kClientId});
    platform::WorkerPool::SetInline(true);
    store = std::make_unique<platform::MemorySaveDataStore>();
    queue = std::make_unique<platform::SaveQueue>(*store);
    Accounts::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Accounts::Data>>(
        "AccountData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    toasts = std::make_shared<RecordingToastNotification>();
    ToastNotification::Install(toasts);
    popups = std::make_shared<GameSystem::RecordingPopupController>();
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    browser = std::make_shared<platform::RecordingBrowserLauncher>();
    platform::SystemBrowser::Install(browser);
}

void SupportFixture::TearDown() {
    platform::SystemBrowser::ResetForTesting();
    CommunitySettings::ResetForTesting();
    GameSystem::Port<GameSystem::IPopupController>::ResetForTesting();
    ToastNotification::ResetForTesting();
    // Null when SetUp ended before making it. The flush comes first, while the slot and the store
    // are still in place.
    if (queue) queue->Flush();
    Accounts::API::ResetForTesting();
    Accounts::Slot::ResetForTesting();
    Quendar::Core::SaveGroup::ResetForTesting();
    // The reverse of the building order: the slot's storage was made over the queue and the queue
    // over the store, so the store goes last.
    queue.reset();
    store.reset();
    ::Game::Accounts::AccountLinks::ResetForTesting();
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

void SupportFixture::HoldGuestSession() {
    auto request = GClient::Game()[Quendar::Online::GameRouteType::LoginAsGuest];
    Quendar::Online::ApiHelper::SetPayload(*request, Quendar::Core::GzipHelper::CompressToString("{}"));
    auto send = Quendar::Online::ApiHelper::SendSafeAsync<Quendar::Online::LoginResp>(request, nullptr, {});
    Run(send);
    const auto answer = send.Result();
    // A failed assertion returns from this helper only: no session is saved, and the calling test
    // runs on unless it checks for the failure.
    ASSERT_EQ(answer.RespCode, 200);
    Accounts::API::SaveSession(answer.Value);
}

void SupportFixture::GoOffline() {
    reachability_->Set(platform::net::NetworkReachability::NotReachable);
    auto check = NetworkStatus::CheckInternetConnectionAsync({});
    Run(check);
}

std::vector<std::string> SupportFixture::Toasts() const {
    std::vector<std::string> out;
    for (const auto& toast : toasts->shown) {
        // Non-fatal checks, so a toast with another duration or style fails the test but is still
        // listed.
        EXPECT_EQ(toast.Duration, 0.5f);
        EXPECT_EQ(toast.Style, ToastStyle::Box);
        out.push_back(toast.Description);
    }
    return out;
}

void SupportFixture::RunUntil(const std::function<bool()>& done) {
    auto& scheduler = Loop().GetScheduler();
    // Real time, because the loop's own time stands still while nothing is pending.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        // Waits for a server's answer without stepping, so a slow reply costs no game time.
        while (scheduler.PendingCount() == 0 && !done() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        // The wait may have ended because `done` came true, and then no further frame runs. A
        // timeout is not reported here, so the caller has to check its condition afterwards.
        if (!done()) Loop().Step(1.0 / 60);
    }
}

}  // namespace Game::RetentionLayer::Support::Testing

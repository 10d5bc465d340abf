/*
 * Sets up the game client and runs its shared calls. Initialize must come first: it builds the
 * slots and the route table that Game() and the slot-taking calls rely on. Those calls go through
 * InSlot, while WithRetryAsync only repeats what it is given and takes no slot itself. Dispose
 * ends the slots but keeps the table, and a later Initialize builds both anew.
 */
#include "online/game/g_client.h"

#include <fmt/format.h>

#include <utility>

#include "core/singletons/static_disposer.h"
#include "online/cas/authentication_api.h"
#include "online/cas/cas_route_type.h"
#include "online/net/network_status.h"
#include "platform/console.h"
#include "platform/net/http_settings.h"
#include "platform/random/shared_random.h"
#include "platform/tasks/scheduler.h"

namespace Quendar::Online {

using platform::CancellationToken;
using platform::Task;

void GClient::Initialize(const ServerConfiguration::Config& config) {
    EnsureRegistered();
    // Cleared again by Dispose, so "once" holds per life of the client.
    if (isInitialized_) return;
    // Every host of the process, the account server and the pings included.
    platform::net::HttpSettings::ForHost("*", platform::net::HostSettings{2.0, 5.0, 10.0});
    isInitialized_ = true;
    throttler_ = std::make_shared<platform::AsyncSemaphore>(MAX_CONCURRENT_REQUESTS, MAX_CONCURRENT_REQUESTS);
    AuthenticationApi::Initialize(config);
    ApiRoute<GameRouteType> game(config.GameUrl + "/api");
    // Paths are relative to "/api"; the one written with a leading slash still comes out as
    // "/api/save/check-conflict".
    game.Post(GameRouteType::Login, "login")
        .Get(GameRouteType::Ping, "ping")
        .Get(GameRouteType::LoginAsGuest, "login-as-guest")
        .Post(GameRouteType::SendReport, "report-bug")
        .Post(GameRouteType::SendSuggestion, "suggestion")
        .Post(GameRouteType::Backup, "backup")
        .Get(GameRouteType::PlayerInfo, "account/info")
        .Patch(GameRouteType::SetDisplayName, "account/set-display-name")
        .Patch(GameRouteType::LinkGuest, "account/link")
        .Delete(GameRouteType::DeleteAccount, "account/delete")
        .Delete(GameRouteType::Logout, "account/logout")
        .Get(GameRouteType::CheckConflict, "/save/check-conflict")
        .Patch(GameRouteType::Save, "save")
        .Get(GameRouteType::Load, "load")
        .Get(GameRouteType::FetchMails, "mails")
        .WithHeaders("Content-Type", "application/json")
        .WithHeaders("User-Agent", "Zvk-Agent")
        .WithHeaders(CLIENT_ID, config.ClientId)
        .WithHeaders("X-Client-Version", CLIENT_VERSION);
    // Stored only when complete. After a Dispose this replaces the old table, and headers added to
    // that one, such as a session's, go with it.
    game_.emplace(std::move(game));
}

ApiRoute<GameRouteType>& GClient::Game() {
    if (!game_)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The game client's route table is built by Initialize.");
    return *game_;
}

Task<Core::Resp<int32_t>> GClient::UploadRequestAsync(
    std::function<Task<Core::Resp<int32_t>>(CancellationToken)> request, CancellationToken token) {
    return InSlot<Core::Resp<int32_t>>(std::move(request), std::move(token));
}

Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>> GClient::WithRetryAsync(
    std::function<Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>>()> request, int32_t maxTimeRequest,
    CancellationToken token) {
    int32_t attempt = 0;
    for (;;) {
        Core::Resp<int32_t, ApiHelper::ResponsePtr> answer = co_await request();
        // With 3, answers of 408 at attempts 0 and 1 are retried and the one at attempt 2 is
        // returned, as 2 >= 3 - 1. With 0 the first answer already passes the test.
        if (answer.RespCode != ApiHelper::kTimedOut || attempt >= maxTimeRequest - 1) co_return answer;
        ++attempt;
        // The wait counts from 0 and the log from 1, hence the step back.
        const double wait = NetworkStatus::RetryWaitSeconds(attempt - 1, platform::SharedRandom::Value());
        platform::Console::Log(fmt::format("Retrying ping {0} time(s) with timeout {1}s", attempt, wait));
        // A cancelled wait raises out of the loop; `request` itself is not given this token.
        co_await platform::Delay(wait, token);
    }
}

namespace {

// The exchange with its transfer failures mapped as every other request's are; a cancellation
// still ends the call cancelled.
Task<Core::Resp<int32_t, CasErr<AccountError>>> SetUsernameMapped(std::string username,
                                                                  CancellationToken token) {
    // C++ forbids co_await inside a handler, so the failure is kept here and mapped after the try
    // block.
    std::exception_ptr failure;
    try {
        // Named: g++ 12 mishandles temporaries inside `co_return co_await`.
        auto exchange = AuthenticationApi::SetUsername(std::move(username), token);
        auto answer = co_await exchange;
        co_return answer;
    } catch (const platform::Exception& e) {
        if (e.IsCancellation()) throw;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // Built only to tell the mapping which request failed; it is not sent here.
    const platform::net::HttpRequestPtr request = AuthenticationApi::Route()[CasRouteType::SettingUsername];
    const Core::Resp<int32_t> mapped = co_await ApiHelper::CatchRespException(*request, failure);
    // Just the status and the error carry over; the record stays empty.
    co_return Core::Resp<int32_t, CasErr<AccountError>>(mapped.RespCode, CasErr<AccountError>{},
                                                        mapped.Error);
}

}  // namespace

Task<Core::Resp<int32_t, CasErr<AccountError>>> GClient::SetUsernameAsync(std::string username,
                                                                          CancellationToken token) {
    // The name is copied into the coroutine on the call, so the exchange does not depend on the
    // closure.
    return SendRequestAsync<CasErr<AccountError>>(
        [username = std::move(username)](CancellationToken t) { return SetUsernameMapped(username, t); },
        std::move(token));
}

void GClient::Dispose() {
    // Calls still running hold their own pointer to this semaphore. They see it disposed when they
    // end and skip the release, so a slot never passes to the next throttler.
    if (throttler_) throttler_->Dispose();
    throttler_.reset();
    isInitialized_ = false;
    AuthenticationApi::Dispose();
    if (accountsDisposal_) accountsDisposal_();
}

void GClient::SetLoadingOverlay(std::shared_ptr<ILoadingOverlay> overlay) {
    overlay_ = std::move(overlay);
}

void GClient::SetAccountsDisposal(std::function<void()> dispose) {
    accountsDisposal_ = std::move(dispose);
}

#ifndef CLAWRUN_RELEASE
// The accounts hook is dropped here without being run, unlike in Dispose.
void GClient::ResetForTesting() {
    if (throttler_) throttler_->Dispose();
    throttler_.reset();
    game_.reset();
    isInitialized_ = false;
    registered_ = false;
    pending_ = 0;
    overlay_.reset();
    accountsDisposal_ = nullptr;
}
#endif

void GClient::EnsureRegistered() {
    // Dispose leaves this flag set, so initialising again does not register a second callback.
    if (registered_) return;
    registered_ = true;
    Core::StaticDisposer::Register([](bool) { Dispose(); });
}

std::shared_ptr<ILoadingOverlay> GClient::Overlay() {
    // One do-nothing overlay serves every call without a real one, so InSlot needs no null test.
    static const std::shared_ptr<ILoadingOverlay> none = std::make_shared<NullLoadingOverlay>();
    return overlay_ ? overlay_ : none;
}

}  // namespace Quendar::Online

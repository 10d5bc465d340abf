/*
 * Keeps one static flag for whether the device is online, and pings addresses with retries.
 * Initialize looks up a host name for each configured resolver, makes a first check and starts a
 * loop that repeats the check until the application quits. ApiHelper reads the flag and asks for
 * an extra check when an answer breaks off. Only the platform's reachability answer sets the flag
 * to true; lookups and pings do not touch it.
 */
#include "online/net/network_status.h"

#include <fmt/format.h>

#include <cfenv>
#include <cmath>
#include <exception>
#include <vector>

#include "core/singletons/static_disposer.h"
#include "online/net/api_helper.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/json/record_json.h"
#include "platform/net/http_request.h"
#include "platform/net/name_service.h"
#include "platform/net/reachability.h"
#include "platform/random/shared_random.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"

namespace Quendar::Online {
namespace {

struct ResolverTable {
    std::vector<std::string> ResolverAddresses;
};
RECORD_FIELDS(ResolverTable, FIELD(ResolverAddresses))

std::vector<std::string> LoadResolvers() {
    const platform::DataAsset asset = platform::FileAssetStore::Main().Read(NetworkStatus::kResolversAsset);
    ResolverTable table;
    platform::json::JsonSettings settings = platform::json::JsonSettings::Defaults();
    // A misspelt key raises here instead of quietly leaving the list empty.
    settings.unknownMembersAsErrors = true;
    try {
        platform::json::FromJson(asset.text, table, settings);
    } catch (const std::exception& e) {
        platform::Throw(platform::ExceptionKind::Format,
                        std::string(NetworkStatus::kResolversAsset) + " cannot be read: " + e.what());
    }
    // Always four entries: a longer list is cut, a shorter one is filled up with empty strings.
    // This is also how many slots of pingAddresses_ Initialize writes.
    table.ResolverAddresses.resize(4);
    return table.ResolverAddresses;
}

}  // namespace

// The callback clears connected_ and initialized_ but leaves registered_ set, so Initialize can
// run in full again without registering twice.
void NetworkStatus::EnsureRegistered() {
    if (registered_) return;
    registered_ = true;
    Core::StaticDisposer::Register([](bool) {
        connected_ = false;
        initialized_ = false;
    });
}

platform::Task<std::string> NetworkStatus::Probe(std::string resolver, platform::CancellationToken token) {
    std::string found;
    try {
        std::optional<std::string> host =
            co_await platform::net::NameService().ReverseLookup(resolver, token);
        if (host) found = "https://" + *host;
    } catch (const std::exception& e) {
        // Cancellation has to reach Initialize; swallowed here, it would look like a resolver
        // without a host.
        if (platform::IsCancellation(std::current_exception())) throw;
        platform::Console::Error(fmt::format("The name lookup of {} failed: {}", resolver, e.what()));
    }
    co_return found;
}

platform::Task<> NetworkStatus::Initialize(platform::CancellationToken token) {
    EnsureRegistered();
    const std::vector<std::string> resolvers = LoadResolvers();
    std::vector<platform::Task<std::string>> lookups;
    // All lookups are created before the first is awaited, and each result goes to its resolver's
    // index whatever order they finish in.
    for (const std::string& resolver : resolvers) lookups.push_back(Probe(resolver, token));
    for (size_t i = 0; i < lookups.size(); ++i) {
        std::string address = co_await lookups[i];
        pingAddresses_[i] = std::move(address);
    }
    // A repeated call refreshes the addresses but must not start a second checking loop.
    if (initialized_) co_return;
    co_await CheckInternetConnectionAsync(token);
    StartChecking();
    initialized_ = true;
}

void NetworkStatus::StartChecking() {
    EnsureRegistered();
    // The loop runs on the application's exit token, so cancelling the token given to Initialize
    // does not stop it.
    CheckPeriodically(platform::ApplicationExitToken()).Forget();
}

platform::Task<> NetworkStatus::CheckPeriodically(platform::CancellationToken exit) {
    try {
        while (!exit.IsCancellationRequested()) {
            const bool before = connected_;
            co_await CheckInternetConnectionAsync(exit);
            if (connected_ != before)
                platform::Console::Log(fmt::format("Network status changed: {}", connected_));
            co_await platform::Delay(kCheckInterval, exit);
        }
    } catch (const platform::OperationCanceled&) {
        // The application is quitting.
    }
}

platform::Task<> NetworkStatus::CheckInternetConnectionAsync(platform::CancellationToken token) {
    // A cancelled token throws before the flag is touched, so the last known value stays.
    token.ThrowIfCancellationRequested();
    EnsureRegistered();
    connected_ = platform::net::Reachability().Query() != platform::net::NetworkReachability::NotReachable;
    co_return;
}

// The wait doubles with k up to 15 seconds, is shifted by up to one second either way for u from 0
// to 1, then rounded and raised by one. With k = 1 and u = 0.75 the sum is 2.5, which rounds to 2
// and gives 3 seconds; with k = 4 and u = 0.5 the 16 is capped to 15 and gives 16.
double NetworkStatus::RetryWaitSeconds(int k, float u) {
    const float base = std::min(std::pow(2.0f, static_cast<float>(k)), 15.0f);
    const float sum = base + (2.0f * u - 1.0f);
    // Halves go to the even neighbour (the default rounding mode), not away from zero.
    return std::nearbyint(static_cast<double>(sum)) + 1.0;
}

platform::Task<Core::Resp<int32_t>> NetworkStatus::PingAsync(std::string address,
                                                             platform::CancellationToken token) {
    platform::net::Uri uri = platform::net::Uri::Parse(address);
    Core::Resp<int32_t> result = co_await PingAsync(std::move(uri), token, {});
    co_return result;
}

platform::Task<Core::Resp<int32_t>> NetworkStatus::PingAsync(platform::net::Uri uri,
                                                             platform::CancellationToken token,
                                                             std::function<void()> onTookTooLong) {
    // This status 0 is what comes back when the token is cancelled before the first send.
    Core::Resp<int32_t> last(0, Core::ErrorResponse::None);
    int retries = 0;
    while (!token.IsCancellationRequested()) {
        // A new request for each try, so no state of a timed-out send is carried over.
        auto request = std::make_shared<platform::net::HttpRequest>(uri, platform::net::HttpMethod::Get);
        Core::Resp<int32_t, ApiHelper::ResponsePtr> sent = co_await ApiHelper::SendAsync(request, token);
        last = Core::Resp<int32_t>(sent.RespCode, sent.Error);
        // Asked before the code is judged, so a cancelled ping neither calls onTookTooLong nor
        // starts another wait.
        if (token.IsCancellationRequested()) break;
        if (last.RespCode == 200 || last.RespCode == 304)
            co_return Core::Resp<int32_t>(last.RespCode, Core::ErrorResponse::None);
        // Only a 408 is tried again, whether ApiHelper made it or the server sent it.
        if (last.RespCode != 408) co_return last;
        // The first send is not a retry, so at most kMaxRetries + 1 requests go out.
        if (retries >= kMaxRetries) break;
        if (retries == 0 && onTookTooLong) onTookTooLong();
        // The wait counts from 0 while the log line shows the raised number, so the first retry is
        // logged as 1.
        const int k = retries++;
        const double wait = RetryWaitSeconds(k, platform::SharedRandom::Value());
        platform::Console::Log(
            fmt::format("Retrying ping {} time(s) to {} with timeout {}s", retries, uri.ToString(), wait));
        co_await platform::Delay(wait, token);
    }
    co_return last;
}

#ifndef CLAWRUN_RELEASE
// Clears registered_ as well, so the next use registers with the disposer again.
void NetworkStatus::ResetForTesting() {
    connected_ = false;
    initialized_ = false;
    registered_ = false;
    pingAddresses_ = {};
}
#endif

}  // namespace Quendar::Online

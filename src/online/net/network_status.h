#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/resp.h"
#include "platform/net/uri.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// The connectivity monitor: one cached flag that follows the platform's reachability report
// (no request decides it), refreshed every 2 s of game time once initialised, and the ping with
// retries and back-off that the start-up and the route tables use.
class NetworkStatus {
public:
    NetworkStatus() = delete;

    static constexpr const char* kResolversAsset = "Configuration/NetworkStatus";
    static constexpr double kCheckInterval = 2.0;
    static constexpr int kMaxRetries = 5;

    // False until the first check.
    static bool IsConnectedToInternet() noexcept { return connected_; }
    static bool IsInitialized() noexcept { return initialized_; }

    // Resolves the four probe addresses, then (the first time only) checks once and starts the
    // periodic check. A missing resolver table fails with its asset path.
    static platform::Task<> Initialize(platform::CancellationToken token);
    // Starts the periodic check, bound to the application's exit; returns at once.
    static void StartChecking();
    static platform::Task<> CheckInternetConnectionAsync(platform::CancellationToken token);

    // Throws UriFormatError for a text that is not an absolute address.
    static platform::Task<Core::Resp<int32_t>> PingAsync(std::string address,
                                                         platform::CancellationToken token);
    static platform::Task<Core::Resp<int32_t>> PingAsync(platform::net::Uri uri,
                                                         platform::CancellationToken token,
                                                         std::function<void()> onTookTooLong = {});

    // The wait before retry k (0-based), in whole seconds, for the uniform draw u in [0, 1].
    static double RetryWaitSeconds(int k, float u);

    static const std::string& PingAddress1() noexcept { return pingAddresses_[0]; }
    static const std::string& PingAddress2() noexcept { return pingAddresses_[1]; }
    static const std::string& PingAddress3() noexcept { return pingAddresses_[2]; }
    static const std::string& PingAddress4() noexcept { return pingAddresses_[3]; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    static void EnsureRegistered();
    static platform::Task<std::string> Probe(std::string resolver, platform::CancellationToken token);
    static platform::Task<> CheckPeriodically(platform::CancellationToken exit);

    inline static bool connected_ = false;
    inline static bool initialized_ = false;
    inline static bool registered_ = false;
    inline static std::array<std::string, 4> pingAddresses_;
};

}  // namespace Quendar::Online

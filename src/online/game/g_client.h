#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/resp.h"
#include "online/api_route.h"
#include "online/cas/cas_enums.h"
#include "online/cas/cas_err.h"
#include "online/game/game_records.h"
#include "online/game/game_route_type.h"
#include "online/game/loading_overlay.h"
#include "online/net/api_helper.h"
#include "online/server_configuration.h"
#include "platform/tasks/async_semaphore.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// The game server's client: the route table with the default headers, the process-wide HTTP
// time-outs, and the five request slots the sign-in exchanges wait for behind the loading
// overlay. Every other game request is built from `Game()` and sent directly. Main thread only.
class GClient {
public:
    GClient() = delete;

    static constexpr int32_t MAX_CONCURRENT_REQUESTS = 5;
    static constexpr const char* CLIENT_ID = "X-Client-Id";
    static constexpr const char* CLIENT_VERSION = "70";
    static constexpr int32_t kCancelled = 499;

    // Once only: later calls change nothing, whatever their configuration.
    static void Initialize(const ServerConfiguration::Config& config);
    static bool IsInitialized() noexcept { return isInitialized_; }
    // The table; raises before the first Initialize.
    static ApiRoute<GameRouteType>& Game();

    template <class T>
    using Request = std::function<platform::Task<Core::Resp<int32_t, T>>(platform::CancellationToken)>;

    // Runs `request` in a slot with the overlay shown. A cancellation seen once the slot is taken
    // gives 499 without calling it; one while showing or waiting ends the call cancelled.
    template <class T>
    static platform::Task<Core::Resp<int32_t, T>> SendRequestAsync(Request<T> request,
                                                                   platform::CancellationToken token) {
        return InSlot<Core::Resp<int32_t, T>>(std::move(request), std::move(token));
    }
    static platform::Task<Core::Resp<int32_t>> UploadRequestAsync(
        std::function<platform::Task<Core::Resp<int32_t>>(platform::CancellationToken)> request,
        platform::CancellationToken token);

    // Resends while the answer is 408, at most `maxTimeRequest` times (once for 1 or less),
    // waiting scaled game time between sends as the ping does.
    static platform::Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>> WithRetryAsync(
        std::function<platform::Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>>()> request,
        int32_t maxTimeRequest, platform::CancellationToken token);

    // The account server's user-name change through a slot; a transfer failure becomes its
    // mapped status instead of escaping.
    static platform::Task<Core::Resp<int32_t, CasErr<AccountError>>> SetUsernameAsync(
        std::string username, platform::CancellationToken token);

    // Ends the client: slots disposed, the account-server client and the accounts service
    // disposed. The table and the stored sessions stay.
    static void Dispose();

    // The overlay the slot-taking calls show; null: none.
    static void SetLoadingOverlay(std::shared_ptr<ILoadingOverlay> overlay);
    // Run by Dispose after the account-server client's disposal (the accounts service sets it).
    static void SetAccountsDisposal(std::function<void()> dispose);

    static int32_t FreeSlots() noexcept { return throttler_ ? throttler_->CurrentCount() : 0; }
    static int32_t PendingCalls() noexcept { return pending_; }

#ifndef CLAWRUN_RELEASE
    // Back to never used (tests): no table, no slots, no overlay, not registered for quitting.
    static void ResetForTesting();
#endif

private:
    static void EnsureRegistered();
    static std::shared_ptr<ILoadingOverlay> Overlay();

    template <class R, class F>
    static platform::Task<R> InSlot(F request, platform::CancellationToken token);

    inline static std::optional<ApiRoute<GameRouteType>> game_;
    inline static std::shared_ptr<platform::AsyncSemaphore> throttler_;
    inline static bool isInitialized_ = false;
    inline static bool registered_ = false;
    inline static int32_t pending_ = 0;
    inline static std::shared_ptr<ILoadingOverlay> overlay_;
    inline static std::function<void()> accountsDisposal_;
};

template <class R, class F>
platform::Task<R> GClient::InSlot(F request, platform::CancellationToken token) {
    EnsureRegistered();
    std::shared_ptr<platform::AsyncSemaphore> throttler = throttler_;
    if (!throttler)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The game client is not initialised.");
    // The overlay is shared: the first pending call shows it, the last one to end hides it.
    std::shared_ptr<ILoadingOverlay> overlay = Overlay();
    std::optional<R> result;
    std::exception_ptr failure;
    bool taken = false;
    ++pending_;
    try {
        if (pending_ == 1) co_await overlay->ShowAsync(token);
        co_await throttler->WaitAsync(token);
        taken = true;
        if (token.IsCancellationRequested())
            result.emplace(R::Err(kCancelled));
        else
            result.emplace(co_await request(token));
    } catch (...) {
        failure = std::current_exception();
    }
    if (taken && !throttler->IsDisposed()) throttler->Release();
    if (--pending_ == 0) {
        try {
            co_await overlay->HideAsync();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*result);
}

}  // namespace Quendar::Online

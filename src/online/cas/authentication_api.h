#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/resp.h"
#include "core/result.h"
#include "online/api_route.h"
#include "online/cas/cas_enums.h"
#include "online/cas/cas_err.h"
#include "online/cas/cas_exchange.h"
#include "online/cas/cas_route_type.h"
#include "online/cas/login_methods.h"
#include "online/cas/password_authentication_api.h"
#include "online/cas/quendar_session.h"
#include "online/cas/user.h"
#include "online/server_configuration.h"
#include "platform/net/http_request.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

enum class LoginMethodType : int32_t { Password = 0, Google = 1, AppleId = 2, Guest = 3 };
ENUM_NAMES(LoginMethodType, Password, Google, AppleId, Guest)

struct ProviderData {
    LoginMethodType Type = LoginMethodType::Password;
    std::string Identify;
    bool operator==(const ProviderData&) const = default;
};

// The account server's client: its route table, the session (kept across restarts in the
// credentials store, never in the preferences) and its user, registration, password sign-in,
// login methods, user information, user-name change and logout. Main thread only.
class AuthenticationApi {
public:
    AuthenticationApi() = delete;

    static constexpr const char* QUENDAR_TOKEN_HEADER = "X-Quendar-Session-Token";
    static constexpr const char* QUENDAR_SESSION_KEY = "Quendar-Session";

    // Builds the route table on `config.CasUrl`, the password provider (empty identity), and
    // restores a stored session. A stored text that is no session signs out and is deleted.
    static void Initialize(const ServerConfiguration::Config& config);

    static const ApiRoute<CasRouteType>& Route();
    static const QuendarSessionPtr& Session() noexcept { return session_; }
    static void SetSession(QuendarSessionPtr session) { session_ = std::move(session); }
    static const std::optional<Online::User>& User() noexcept { return user_; }
    static bool IsSignedIn() noexcept { return session_ != nullptr; }

    // The login methods, then the user; a failed user fetch is logged and keeps `User`.
    static platform::Task<> FetchLoginMethodsAsync(platform::CancellationToken token);
    static platform::Task<Core::Resp<int32_t, LoginMethods>> GetLoginMethodAsync(
        platform::CancellationToken token);
    // Exactly 200 gives the user; anything else the reply's message as an error.
    static platform::Task<Core::Result<Online::User>> GetUserAsync(platform::CancellationToken token);
    // The reply as it came; nothing local changes.
    static platform::Task<Core::Resp<int32_t, CasErr<AccountError>>> SetUsername(
        std::string username, platform::CancellationToken token);
    // Takes the session only on exactly 200.
    static platform::Task<Core::Resp<int32_t, CasErr<RegisterError, QuendarSession>>> RegisterAsync(
        std::string email, std::string password, platform::CancellationToken token);
    // Takes the session on any success that carries one.
    static platform::Task<CasErr<LoginError, QuendarSession>> LoginPasswordAsync(
        std::string email, std::string password, platform::CancellationToken token);

    // The identity becomes the e-mail of the last password item of `Methods`.
    static void FillProviders(const LoginMethods& loginMethods);
    // Password only; any other type is an argument-out-of-range error naming "type".
    static ProviderData GetProvider(LoginMethodType type);

    // Deletes the stored session (and the token key), then Dispose. No request is sent.
    static void Logout();
    // Forgets the session and the user; the table, the provider and the stored session stay.
    static void Dispose();

    template <class TError, class T>
    static platform::Task<Core::Resp<int32_t, CasErr<TError, T>>> SendAsync(
        platform::net::HttpRequestPtr request, platform::CancellationToken token) {
        return CasExchange::SendAsync<TError, T>(std::move(request), token);
    }
    template <class TError>
    static platform::Task<Core::Resp<int32_t, CasErr<TError>>> Get(platform::net::HttpRequestPtr request,
                                                                   platform::CancellationToken token) {
        return CasExchange::Get<TError>(std::move(request), token);
    }

    static PasswordAuthenticationAPI& Provider();

#ifndef CLAWRUN_RELEASE
    // Back to not initialised (tests).
    static void ResetForTesting();
#endif

private:
    // A request of the route with "Content-Type" and, on the routes that need one, the session.
    static platform::net::HttpRequestPtr Build(CasRouteType route, bool withSession);
    static platform::Task<> TakeSession(QuendarSessionPtr session, platform::CancellationToken token);
    static platform::Task<> FetchUser(platform::CancellationToken token);

    inline static std::optional<ApiRoute<CasRouteType>> route_;
    inline static std::unique_ptr<PasswordAuthenticationAPI> provider_;
    inline static QuendarSessionPtr session_;
    inline static std::optional<Online::User> user_;
};

}  // namespace Quendar::Online

/*
 * Talks to the account server and keeps the signed-in state: the session and the user fetched with
 * it. Initialize has to come first, since it fills the route table, creates the password provider
 * and reads back the stored session. Signing in or registering goes through the provider and then
 * TakeSession, which stores the session, holds it and fetches the user. The other requests are
 * made by Build, which adds the session's token. Signing out clears the session and user but keeps
 * the table and provider for the next sign-in.
 */
#include "online/cas/authentication_api.h"

#include "core/exception.h"
#include "core/json/json_text_data_stream.h"
#include "online/net/api_helper.h"
#include "platform/console.h"
#include "platform/prefs/credentials_store.h"

namespace Quendar::Online {
namespace {

platform::CredentialsStore& Credentials() {
    return platform::CredentialsStore::Shared();
}

}  // namespace

void AuthenticationApi::Initialize(const ServerConfiguration::Config& config) {
    // The provider was built from the old table, so it goes before emplace destroys that table. If
    // adding a route raises below, the provider stays empty and Provider() raises.
    provider_.reset();
    route_.emplace(config.CasUrl);
    // The table puts its own "/" between CasUrl and each path, so a CasUrl ending in a slash would
    // give "//api/me".
    route_->Post(CasRouteType::CreatingLoginFlow, "api/create-flow")
        .Patch(CasRouteType::UpdatingLoginFlow, "api/update-flow")
        .Post(CasRouteType::WhoIAm, "api/me")
        .Get(CasRouteType::LoginMethod, "api/security/login-methods")
        .Post(CasRouteType::LoginPassword, "api/login/password")
        .Post(CasRouteType::Registration, "api/register")
        .Patch(CasRouteType::SettingUsername, "api/account/username")
        .Get(CasRouteType::GettingUserInfo, "api/account/user-info")
        .Get(CasRouteType::Ping, "api/ping");
    provider_ = std::make_unique<PasswordAuthenticationAPI>(*route_, std::string());

    // Cleared first, so a session from an earlier call does not survive when nothing is stored.
    session_.reset();
    if (auto stored = Credentials().Get(QUENDAR_SESSION_KEY)) {
        session_ = ReadSession(*stored);
        if (!session_) {
            // Neither the text nor the reader's message goes into the log: both may hold the token.
            platform::Console::Warning(
                "The stored account session could not be read; it was deleted and the account is signed "
                "out.");
            // Without the delete, the next Initialize would meet the same unreadable text again.
            Credentials().Delete(QUENDAR_SESSION_KEY);
        }
    }
}

// Raises before Initialize has run, where dereferencing the empty optional would be undefined.
const ApiRoute<CasRouteType>& AuthenticationApi::Route() {
    if (!route_)
        throw Core::Exception("The account-server client is not initialised.",
                              Core::ExceptionKind::InvalidOperation);
    return *route_;
}

PasswordAuthenticationAPI& AuthenticationApi::Provider() {
    if (!provider_)
        throw Core::Exception("The account-server client is not initialised.",
                              Core::ExceptionKind::InvalidOperation);
    return *provider_;
}

// Each call starts from a fresh request, so the headers set here never reach the shared table. The
// token is read from the session held at this moment; a request already built keeps the older one.
platform::net::HttpRequestPtr AuthenticationApi::Build(CasRouteType route, bool withSession) {
    auto request = Route()[route];
    request->SetHeader("Content-Type", PasswordAuthenticationAPI::kJsonContentType);
    if (withSession) {
        // Raises before anything is sent, so callers that ask for the session must be signed in.
        if (!session_)
            throw Core::Exception(
                "No account session is held for " + std::string(platform::EnumName(route)) + ".",
                Core::ExceptionKind::InvalidOperation);
        request->SetHeader(QUENDAR_TOKEN_HEADER, session_->Token);
    }
    return request;
}

platform::Task<Core::Resp<int32_t, LoginMethods>> AuthenticationApi::GetLoginMethodAsync(
    platform::CancellationToken token) {
    auto request = Build(CasRouteType::LoginMethod, true);
    Core::Resp<int32_t, LoginMethods> reply =
        co_await ApiHelper::SendSafeAsync<LoginMethods>(std::move(request), &CasJsonSettings(), token);
    co_return reply;
}

// Folds the reply into a result: only code 200 gives Ok with the user. Any other code, even 204,
// gives Err with the reply's error message.
platform::Task<Core::Result<User>> AuthenticationApi::GetUserAsync(platform::CancellationToken token) {
    auto request = Build(CasRouteType::GettingUserInfo, true);
    Core::Resp<int32_t, Online::User> reply =
        co_await ApiHelper::SendSafeAsync<Online::User>(std::move(request), &CasJsonSettings(), token);
    if (reply.RespCode == 200) co_return Core::Result<Online::User>::Ok(std::move(reply.Value));
    co_return Core::Result<Online::User>::Err(reply.Error.Message);
}

// A failed reply is logged and leaves the user held so far in place, so the caller is not told. A
// missing session is not covered by this: Build raises.
platform::Task<> AuthenticationApi::FetchUser(platform::CancellationToken token) {
    Core::Result<Online::User> user = co_await GetUserAsync(token);
    if (user.IsErr()) {
        platform::Console::Error("The account's user information could not be fetched: " + *user.Message);
        co_return;
    }
    user_ = std::move(user.Value);
}

// The two steps do not depend on each other: when the login methods cannot be had, the provider is
// left alone and the user is still fetched.
platform::Task<> AuthenticationApi::FetchLoginMethodsAsync(platform::CancellationToken token) {
    Core::Resp<int32_t, LoginMethods> methods = co_await GetLoginMethodAsync(token);
    if (Core::RespHepler::IsSuccess(methods)) FillProviders(methods.Value);
    co_await FetchUser(token);
}

// An absent list changes nothing. Entries that are null or of another type fail the cast and are
// skipped; with two password entries SetIdentify runs twice, the later email last.
void AuthenticationApi::FillProviders(const LoginMethods& loginMethods) {
    if (!loginMethods.Methods) return;
    for (const auto& item : *loginMethods.Methods)
        if (const auto* password = dynamic_cast<const PasswordMethod*>(item.get()))
            Provider().SetIdentify(password->Email);
}

// Password is the one type served. The identify text comes from the provider, to which
// FillProviders passes the account's email once the login methods are fetched.
ProviderData AuthenticationApi::GetProvider(LoginMethodType type) {
    if (type != LoginMethodType::Password)
        throw Core::Exception("Specified argument was out of the range of valid values. (Parameter 'type')",
                              Core::ExceptionKind::ArgumentOutOfRange);
    return ProviderData{LoginMethodType::Password, Provider().GetIdentify()};
}

// The name is taken by value, so the coroutine owns it and can move it into the JSON body. The
// held user is not updated here; that takes another FetchUser.
platform::Task<Core::Resp<int32_t, CasErr<AccountError>>> AuthenticationApi::SetUsername(
    std::string username, platform::CancellationToken token) {
    auto request = Build(CasRouteType::SettingUsername, true);
    request->SetUploadStream(
        std::make_shared<platform::net::UploadStreamOf<Core::JsonTextDataStream<SetUserNameQueries>>>(
            Core::JsonTextDataStream<SetUserNameQueries>(SetUserNameQueries{std::move(username)})));
    Core::Resp<int32_t, CasErr<AccountError>> reply = co_await Get<AccountError>(std::move(request), token);
    co_return reply;
}

platform::Task<> AuthenticationApi::TakeSession(QuendarSessionPtr session,
                                                platform::CancellationToken token) {
    // On disk first: a failed write raises and leaves the client as it was.
    Credentials().Set(QUENDAR_SESSION_KEY, ToStoredJson(*session));
    // Has to be set before FetchUser, whose request takes its token from here. If that fetch gets
    // a failed reply, the account still stays signed in.
    session_ = std::move(session);
    co_await FetchUser(token);
}

platform::Task<Core::Resp<int32_t, CasErr<RegisterError, QuendarSession>>> AuthenticationApi::RegisterAsync(
    std::string email, std::string password, platform::CancellationToken token) {
    Core::Resp<int32_t, CasErr<RegisterError, QuendarSession>> reply =
        co_await Provider().Registration(std::move(email), std::move(password), token);
    // Code 200 alone does not show that a session came with the reply, and TakeSession
    // dereferences it. It is passed without a move, so the returned reply still holds it.
    if (reply.RespCode == 200 && reply.Value.Value) co_await TakeSession(reply.Value.Value, token);
    co_return reply;
}

platform::Task<CasErr<LoginError, QuendarSession>> AuthenticationApi::LoginPasswordAsync(
    std::string email, std::string password, platform::CancellationToken token) {
    CasErr<LoginError, QuendarSession> reply =
        co_await Provider().LoginAsync(std::move(email), std::move(password), token);
    // A failed write to the store raises from here, and the caller then gets the exception instead
    // of the server's reply.
    if (!reply.IsErr()) co_await TakeSession(reply.Value, token);
    co_return reply;
}

// Works locally and sends nothing to the server. The stored session has to go as well, or the next
// Initialize would sign the account in again.
void AuthenticationApi::Logout() {
    Credentials().Delete(QUENDAR_SESSION_KEY);
    Credentials().Delete(QUENDAR_TOKEN_HEADER);
    Dispose();
}

// Clears memory only: the stored session remains, and a later Initialize picks it up.
void AuthenticationApi::Dispose() {
    session_.reset();
    user_.reset();
}

#ifndef CLAWRUN_RELEASE
// Goes further than Dispose: Route and Provider raise until Initialize runs again. The credentials
// store is not touched, so a test that stored a session has to remove it separately.
void AuthenticationApi::ResetForTesting() {
    session_.reset();
    user_.reset();
    provider_.reset();
    route_.reset();
}
#endif

}  // namespace Quendar::Online

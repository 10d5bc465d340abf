/*
 * Runs the sign-ins, which involve two servers: the account server proves who the player is, and
 * the game server turns that proof, or a guest's request, into a game session. A game sign-in
 * sends the compressed save along, and a 200 is handed to SaveSession. Failures come back as
 * statuses in the answer, while a cancellation travels on as an exception. SignInAsync chooses
 * between linking and plain login by the session held, and CheckLoginSessionAsync repeats it while
 * the device is offline.
 */
#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "accounts/game_account/accounts_api.h"
#include "accounts/persistence/save_operations.h"
#include "online/cas/authentication_api.h"
#include "online/game/g_client.h"
#include "online/net/api_helper.h"
#include "online/ui/net_resp_ui.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/prefs/credentials_store.h"
#include "platform/tasks/scheduler.h"

namespace Game::RetentionLayer::Accounts {
namespace {

using Quendar::Core::ErrorResponse;
using Quendar::Online::ApiHelper;
using Quendar::Online::AuthenticationApi;
using Quendar::Online::CasRouteType;
using Quendar::Online::GameRouteType;
using Quendar::Online::GClient;
using Quendar::Online::LoginResp;

// The form of std::equal with both ends also compares lengths, so an address that is a mere prefix
// of the other does not match. The characters are taken as unsigned char because std::tolower is
// undefined for negative values.
bool SameEmail(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A body read as T; one that does not read is the reading error (400), never an exception.
template <class T>
platform::Task<API::Resp<T>> SendReading(platform::net::HttpRequestPtr request,
                                         platform::CancellationToken token) {
    std::string unreadable;
    try {
        auto send = ApiHelper::SendSafeAsync<T>(std::move(request), nullptr, token);
        auto answer = co_await send;
        co_return answer;
    } catch (const platform::Exception& e) {
        // A cancellation must not turn into a 400, or a caller could not tell its own cancel from
        // a bad answer.
        if (e.IsCancellation()) throw;
        // Copied out, since the exception's text need not outlive the handler.
        unreadable = e.what();
    }
    co_return API::Resp<T>::Err(ApiHelper::kFailed, ErrorResponse(ApiHelper::kFailed, unreadable));
}

// A sign-in route's request with the compressed snapshot as its JSON-string body.
platform::net::HttpRequestPtr SignInRequest(GameRouteType route) {
    auto request = GClient::Game()[route];
    // The session is dereferenced, so the Login route needs an account-server session; its callers
    // test IsSignedIn first. A guest sign-in carries no such header.
    if (route == GameRouteType::Login)
        request->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, AuthenticationApi::Session()->Token);
    ApiHelper::SetPayload(*request, Game::Accounts::SaveOperations::GetCompressedSaveData());
    return request;
}

// The route sent in a slot; 200 takes its session.
platform::Task<API::Resp<>> SignInWith(GameRouteType route, platform::CancellationToken token) {
    // Built outside the lambda, so the snapshot dates from this call and not from the moment the
    // send runs.
    auto request = SignInRequest(route);
    GClient::Request<LoginResp> send = [request](platform::CancellationToken t) {
        return SendReading<LoginResp>(request, t);
    };
    const API::Resp<LoginResp> answer = co_await GClient::SendRequestAsync<LoginResp>(std::move(send), token);
    // Any other status passes on with its error, and neither the held session nor the record is
    // touched.
    if (answer.RespCode != 200) co_return API::Resp<>::Err(answer.RespCode, answer.Error);
    // SaveSession drops the answer while another session is held, so a caller who wants a
    // replacement clears session_ first, as the 409 branch of the link does.
    API::SaveSession(answer.Value);
    co_return API::Resp<>::Ok(200);
}

// An account-server exchange in a slot: a transfer failure becomes its mapped status.
template <class V, class F>
platform::Task<API::Resp<V>> CasInSlot(F exchange, CasRouteType route, platform::CancellationToken token) {
    using R = API::Resp<V>;
    GClient::Request<V> send = [exchange, route](platform::CancellationToken t) -> platform::Task<R> {
        // Offline as every safe send is: nothing goes out.
        if (!ApiHelper::IsConnected())
            co_return R(ApiHelper::kOffline, V{}, ErrorResponse(ApiHelper::kOffline, ApiHelper::kNoInternet));
        // C++ forbids co_await inside a handler, and the mapping below has to be awaited; the
        // exception is therefore carried out of the handler in this pointer.
        std::exception_ptr failure;
        try {
            auto call = exchange(t);
            auto answer = co_await call;
            co_return answer;
        } catch (const platform::Exception& e) {
            if (e.IsCancellation()) throw;
            failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        const platform::net::HttpRequestPtr request = AuthenticationApi::Route()[route];
        const Quendar::Core::Resp<int32_t> mapped = co_await ApiHelper::CatchRespException(*request, failure);
        co_return R(mapped.RespCode, V{}, mapped.Error);
    };
    auto inSlot = GClient::SendRequestAsync<V>(std::move(send), token);
    co_return co_await inSlot;
}

// A held account-server session is reused only for the same e-mail; another one is logged out.
bool KeepsHeldAccount(const std::string& email) {
    if (!AuthenticationApi::IsSignedIn()) return false;
    const auto& user = AuthenticationApi::User();
    // A held user with no known e-mail cannot be matched and is logged out like a different one.
    if (user && user->Email && SameEmail(*user->Email, email)) return true;
    AuthenticationApi::Logout();
    return false;
}

}  // namespace

// Answers 200 or 401 and nothing else. A stored session is enough without asking the server;
// otherwise a sign-in is tried. Being offline leads to the popup and another round, and every
// other failure, such as a 400 for an unreadable answer, logs the account server out and becomes
// 401.
platform::Task<int32_t> API::CheckLoginSessionAsync(platform::CancellationToken token) {
    auto linked = LinkedWithQuit(token);
    while (true) {
        // Tried again on each round, before any request.
        if (FetchLocalSession()) co_return 200;
        const Resp<> signedIn = co_await SignInAsync(linked.Token());
        if (signedIn.RespCode == 200) co_return 200;
        if (signedIn.RespCode != ApiHelper::kOffline) {
            AuthenticationApi::Logout();
            co_return 401;
        }
        // Holds the loop until the popup is answered; without it an offline device would spin
        // through failing attempts.
        co_await Quendar::Online::NetRespUI::NoInternetAsync(linked.Token());
    }
}

// For a guest this is a link and not a login, so the answer can be 409 although the account's own
// player has been taken over by then.
platform::Task<API::Resp<>> API::SignInAsync(platform::CancellationToken token) {
    auto linked = LinkedWithQuit(token);
    // Named tasks: g++ 12 mishandles temporaries inside `co_return co_await`.
    if (IsGuessAccount()) {
        auto link = LinkGuestAccountAsync(linked.Token());
        co_return co_await link;
    }
    // Without an account-server session there is nobody to sign in as.
    if (!AuthenticationApi::IsSignedIn()) co_return Resp<>::Err(401);
    auto signIn = SignInWith(GameRouteType::Login, linked.Token());
    co_return co_await signIn;
}

platform::Task<API::Resp<>> API::SignInAsGuestAsync(platform::CancellationToken token) {
    auto linked = LinkedWithQuit(token);
    auto signIn = SignInWith(GameRouteType::LoginAsGuest, linked.Token());
    co_return co_await signIn;
}

platform::Task<API::Resp<>> API::LinkGuestAccountAsync(platform::CancellationToken token) {
    auto linked = LinkedWithQuit(token);
    if (!AuthenticationApi::IsSignedIn()) co_return Resp<>::Err(401);
    auto request = GClient::Game()[GameRouteType::LinkGuest];
    // The request names both sides: the game session through the header HoldSession set on the
    // table, and the account through this token.
    request->SetHeader(AuthenticationApi::QUENDAR_TOKEN_HEADER, AuthenticationApi::Session()->Token);
    const auto answer = co_await ApiHelper::SendSafeAsync(request, linked.Token());
    if (answer.RespCode == 409) {
        // The account has a player of its own: its session replaces the guest's, so what loads
        // next is the account's copy. Should that sign-in fail the guest keeps playing.
        const std::optional<PlayerSession> guest = session_;
        // SaveSession would ignore the account's session while the guest's is held. The stored
        // copy is still the guest's at this point, so after a refused sign-in holding the guest
        // again is enough.
        session_.reset();
        const Resp<> account = co_await SignInWith(GameRouteType::Login, linked.Token());
        if (account.RespCode != 200 && guest) {
            HoldSession(*guest);
        } else if (auto data = Slot::Get()) {
            // IsLoggedIn depends on this flag, so it is set here whatever the sign-in answer said
            // about the link.
            data->isLinked = true;
            SaveDataLocal();
        }
        // The caller gets 409 whether or not the account's sign-in worked; IsLoggedIn tells the
        // two apart, as a restored guest is still not linked.
        co_return Resp<>::Err(409, answer.Error);
    }
    if (answer.RespCode == 200) {
        // A plain link keeps the session and the player id; the flag alone turns the guest into a
        // logged-in player.
        if (auto data = Slot::Get()) data->isLinked = true;
        SaveDataLocal();
        co_return Resp<>::Ok(200);
    }
    platform::Console::Error(answer.Error.ToString());
    // Ends the account-server session and leaves the game session alone, so the guest goes on
    // playing.
    AuthenticationApi::Logout();
    co_return Resp<>::Err(answer.RespCode, answer.Error);
}

platform::Task<API::Resp<API::LoginResult>> API::SigninPasswordAsync(std::string email, std::string password,
                                                                     platform::CancellationToken token) {
    // For the same e-mail no request goes out and the record stays as it is.
    if (KeepsHeldAccount(email))
        co_return Resp<LoginResult>::Ok(200, LoginResult::Ok(AuthenticationApi::Session()));
    auto linked = LinkedWithQuit(token);
    auto exchange = [email, password](platform::CancellationToken t) -> platform::Task<Resp<LoginResult>> {
        auto login = AuthenticationApi::LoginPasswordAsync(email, password, t);
        LoginResult result = co_await login;
        // The account server's refusal is inside the result: a wrong password gives status 200
        // with a value whose IsErr is true. Callers have to look at both.
        co_return Resp<LoginResult>::Ok(200, std::move(result));
    };
    Resp<LoginResult> answer =
        co_await CasInSlot<LoginResult>(std::move(exchange), CasRouteType::LoginPassword, linked.Token());
    // Read after the exchange, because KeepsHeldAccount has left nobody signed in before it.
    const auto& user = AuthenticationApi::User();
    if (Quendar::Core::RespHepler::IsSuccess(answer) && !answer.Value.IsErr() && user) {
        if (auto data = Slot::Get()) {
            data->email = user->Email;
            data->displayName = user->DisplayName ? user->DisplayName
                                : user->UserName  ? user->UserName
                                                  : user->Email;
            SaveDataLocal();
        }
    }
    co_return answer;
}

platform::Task<API::Resp<API::RegisterResult>> API::RegisterAsync(std::string email, std::string password,
                                                                  platform::CancellationToken token) {
    if (KeepsHeldAccount(email))
        co_return Resp<RegisterResult>::Ok(200, RegisterResult::Ok(AuthenticationApi::Session()));
    auto linked = LinkedWithQuit(token);
    // This call already answers a Resp, so unlike the password login it needs no wrapping. A
    // registration writes nothing to the record.
    auto exchange = [email, password](platform::CancellationToken t) {
        return AuthenticationApi::RegisterAsync(email, password, t);
    };
    auto registered =
        CasInSlot<RegisterResult>(std::move(exchange), CasRouteType::Registration, linked.Token());
    co_return co_await registered;
}

platform::Task<API::Resp<std::shared_ptr<Data>>> API::FetchPlayerInfoAsync(
    platform::CancellationToken token) {
    using Answer = Resp<std::shared_ptr<Data>>;
    // Guests are turned away here without a request and keep their session, whereas a 401 from the
    // server ends both sessions below.
    if (!IsLoggedIn()) co_return Answer::Err(401);
    auto request = GClient::Game()[GameRouteType::PlayerInfo];
    const auto answer = co_await SendReading<Quendar::Online::PlayerInfo>(request, token);
    // The server's id, display name and link flag overwrite the record's, and the record is saved.
    if (answer.RespCode == 200) co_return Answer::Ok(200, SavePlayerInfo(answer.Value));
    if (answer.RespCode == 401) {
        RemoveSession();
        co_return Answer::Err(401);
    }
    co_return Answer::Err(answer.RespCode, answer.Error);
}

}  // namespace Game::RetentionLayer::Accounts

/*
 * Sends the player's account requests to the game server: logout, deletion, display name, report
 * and suggestion. Each method gets the request for its route, adds form fields where it has any,
 * and passes it through Send, which hands back only the code and the error. The methods differ in
 * which codes drop the local session: 200 for logout, 200 or 401 for deletion, 401 alone for the
 * three form routes. They also differ in what cancels them: the caller's token, the quit token or
 * both.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounts/game_account/accounts_api.h"
#include "online/game/g_client.h"
#include "online/net/api_helper.h"
#include "platform/net/http_request.h"
#include "platform/tasks/scheduler.h"

namespace Game::RetentionLayer::Accounts {
namespace {

using Quendar::Online::ApiHelper;
using Quendar::Online::GameRouteType;
using Quendar::Online::GClient;
using Field = std::pair<const char*, std::string>;

// Fields are added in the order of the list, and the body is attached once it is complete.
platform::net::HttpRequestPtr FormRequest(GameRouteType route, const std::vector<Field>& fields) {
    auto request = GClient::Game()[route];
    auto form = std::make_shared<platform::net::FormBody>();
    for (const auto& [name, value] : fields) form->AddField(name, value);
    request->SetUploadStream(form);
    return request;
}

// Sent at once (no loading popup, no slot); the answer's code and error.
platform::Task<API::Resp<>> Send(platform::net::HttpRequestPtr request, platform::CancellationToken token) {
    const auto answer = co_await ApiHelper::SendSafeAsync(std::move(request), token);
    co_return API::Resp<>(answer.RespCode, answer.Error);
}

// The linked token is cancelled as soon as either the caller's token or the quit token is.
platform::CancellationTokenSource LinkedWithQuit(platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource(
        {token, platform::ApplicationExitToken()});
}

// The session routes whose 401 means the server no longer knows this session.
platform::Task<API::Resp<>> SendEndingOn401(platform::net::HttpRequestPtr request,
                                            platform::CancellationToken token) {
    const API::Resp<> answer = co_await Send(std::move(request), token);
    // The session goes before the caller resumes, so a caller that sees 401 already finds it
    // removed. Other failures, such as a 500, keep it.
    if (answer.RespCode == 401) API::RemoveSession();
    co_return answer;
}

}  // namespace

platform::Task<API::Resp<>> API::LogoutAsync(platform::CancellationToken token) {
    // The source is a local of the coroutine, so it lives until the awaited send has finished with
    // its token.
    auto linked = LinkedWithQuit(token);
    auto request = GClient::Game()[GameRouteType::Logout];
    const Resp<> answer = co_await Send(std::move(request), linked.Token());
    // Any other code, a failed send included, leaves the session held, so the player can try
    // again.
    if (answer.RespCode == 200) RemoveSession();  // the account server's logout with it
    co_return answer;
}

platform::Task<API::Resp<>> API::DeleteAccountAsync(platform::CancellationToken token) {
    auto linked = LinkedWithQuit(token);
    auto request = GClient::Game()[GameRouteType::DeleteAccount];
    const Resp<> answer = co_await Send(std::move(request), linked.Token());
    // A 401 counts here too: the server no longer accepts the session, so there is no use in
    // keeping it.
    if (answer.RespCode == 200 || answer.RespCode == 401) RemoveSession();
    co_return answer;
}

platform::Task<API::Resp<>> API::SetDisplayNameAsync(std::string name, platform::CancellationToken token) {
    const std::vector<Field> fields{{"name", std::move(name)}};
    auto request = FormRequest(GameRouteType::SetDisplayName, fields);
    co_return co_await SendEndingOn401(std::move(request), token);
}

platform::Task<API::Resp<>> API::SendReportAsync(std::string email, std::string err, std::string log,
                                                 std::string mode, std::string gameData,
                                                 platform::CancellationToken token) {
    // `err` travels as "description", the same field name that SendSuggestionAsync uses for its
    // text.
    const std::vector<Field> fields{{"email", std::move(email)},
                                    {"description", std::move(err)},
                                    {"logs", std::move(log)},
                                    {"mode", std::move(mode)},
                                    {"game_data", std::move(gameData)}};
    auto request = FormRequest(GameRouteType::SendReport, fields);
    co_return co_await SendEndingOn401(std::move(request), token);
}

platform::Task<API::Resp<>> API::SendSuggestionAsync(std::string email, std::string suggestion,
                                                     platform::CancellationToken /*token*/) {
    const std::vector<Field> fields{{"email", std::move(email)}, {"description", std::move(suggestion)}};
    auto request = FormRequest(GameRouteType::SendSuggestion, fields);
    // Sent on the quit token alone, so cancelling the caller's token does not stop a suggestion on
    // its way.
    co_return co_await SendEndingOn401(std::move(request), platform::ApplicationExitToken());
}

}  // namespace Game::RetentionLayer::Accounts

/*
 * Turns one HTTP send into a status paired with an ErrorResponse. An answer of whatever status has
 * its body tried as a failure record; a send that throws goes to CatchRespException, which looks
 * at the connectivity flag, then the request's state, then the exception's type. The flag belongs
 * to NetworkStatus and is refreshed from here only when an answer broke off midway. SendSafeAsync
 * tests the flag before sending, SendAsync does not.
 */
#include "online/net/api_helper.h"

#include "online/net/network_status.h"
#include "platform/json/record_json.h"
#include "platform/tasks/scheduler.h"

namespace Quendar::Online {
namespace {

using platform::net::HttpClientError;
using platform::net::HttpRequestState;
using platform::net::HttpSocketError;
using platform::net::HttpTimeoutError;

// The failure body as the servers write it.
struct ErrorBody {
    int32_t Code = 0;
    std::string Message;
};
RECORD_FIELDS(ErrorBody, FIELD_AS(Code, "code"), FIELD_AS(Message, "message"))

std::string MessageOf(const std::exception_ptr& failure) {
    // An exception_ptr can only be looked into by rethrowing it, and it must not be null.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// The code goes into both the Resp and its ErrorResponse, so a caller may test either one.
Core::Resp<int32_t> Made(int32_t code, std::string message) {
    return Core::Resp<int32_t>(code, Core::ErrorResponse(code, std::move(message)));
}

}  // namespace

bool ApiHelper::IsConnected() noexcept {
    return NetworkStatus::IsConnectedToInternet();
}

const platform::json::JsonSettings& ApiHelper::ErrorResponseSettings() {
    static const platform::json::JsonSettings settings = [] {
        platform::json::JsonSettings s = platform::json::JsonSettings::Defaults();
        s.ignoreCaseNames = true;
        s.unknownMembersAsErrors = true;
        return s;
    }();
    return settings;
}

Core::ErrorResponse ApiHelper::ReadErrorResponse(const platform::net::HttpResponse& response) {
    // Successes come through here too: a 200 with {"pong":"yes"} fails the strict read on its
    // unknown member, so its pair becomes (200, "OK").
    const Core::ErrorResponse fallback(response.StatusCode, response.Message);
    if (response.DataAsText.empty()) return fallback;
    ErrorBody body;
    try {
        if (!platform::json::FromJson(response.DataAsText, body, ErrorResponseSettings())) return fallback;
    } catch (const std::exception&) {
        return fallback;
    }
    // A member the body leaves out keeps its default: {"CODE":7} gives code 7 with an empty
    // message.
    return Core::ErrorResponse(body.Code, std::move(body.Message));
}

platform::Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>> ApiHelper::SendAsync(
    platform::net::HttpRequestPtr request, platform::CancellationToken token) {
    // co_await is not allowed inside a catch handler, so the exception is carried out of it and
    // mapped below.
    std::exception_ptr failure;
    try {
        // The request is not moved, because the mapping of a failure reads its state afterwards.
        ResponsePtr response = co_await platform::net::HttpClient::SendAsync(request, token);
        Core::ErrorResponse error = ReadErrorResponse(*response);
        // Copied before the response is moved: arguments are evaluated in no fixed order, so
        // reading it in the call below could meet an emptied pointer.
        const int32_t status = response->StatusCode;
        co_return Core::Resp<int32_t, ResponsePtr>(status, std::move(response), std::move(error));
    } catch (...) {
        failure = std::current_exception();
    }
    Core::Resp<int32_t> mapped = co_await CatchRespException(*request, failure);
    co_return Core::Resp<int32_t, ResponsePtr>(mapped.RespCode, nullptr, mapped.Error);
}

platform::Task<Core::Resp<int32_t, ApiHelper::ResponsePtr>> ApiHelper::SendSafeAsync(
    platform::net::HttpRequestPtr request, platform::CancellationToken token) {
    if (!IsConnected())
        co_return Core::Resp<int32_t, ResponsePtr>(kOffline, nullptr,
                                                   Core::ErrorResponse(kOffline, kNoInternet));
    Core::Resp<int32_t, ResponsePtr> sent = co_await SendAsync(std::move(request), token);
    co_return sent;
}

platform::Task<Core::Resp<int32_t>> ApiHelper::CatchRespException(const platform::net::HttpRequest& request,
                                                                  std::exception_ptr failure) {
    const std::string message = MessageOf(failure);
    if (!IsConnected()) co_return Made(kOffline, message);
    // The state outranks the exception's type, and the failure keeps its own text: a runtime_error
    // "late" under ProcessingTimedOut gives 408 with "late".
    if (request.State() == HttpRequestState::ConnectionTimedOut ||
        request.State() == HttpRequestState::ProcessingTimedOut)
        co_return Made(kTimedOut, message);
    // The handlers only copy out what they caught, since the last branch has to co_await.
    std::optional<HttpSocketError> socketError;
    std::optional<HttpClientError> clientError;
    bool timeout = false;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpSocketError& e) {
        socketError.emplace(e);
    } catch (const HttpTimeoutError&) {
        timeout = true;
    } catch (const HttpClientError& e) {
        clientError.emplace(e);
    } catch (...) {
    }
    if (socketError) co_return FromSocketException(*socketError);
    if (timeout) co_return Made(kTimedOut, kRequestTimedOut);
    if (!clientError) co_return Made(kFailed, message);
    // A client error with no status counts as a time-out; a connection closed without an answer
    // ends up as 408 this way.
    if (clientError->StatusCode() == 0) co_return Made(kTimedOut, kRequestTimedOut);
    if (clientError->InnerSocketError()) co_return FromSocketException(*clientError->InnerSocketError());
    // An answer began and then broke: whether the device is still online decides.
    co_await NetworkStatus::CheckInternetConnectionAsync(platform::ApplicationExitToken());
    co_return Made(IsConnected() ? kFailed : kOffline, message);
}

Core::Resp<int32_t> ApiHelper::FromSocketException(const HttpSocketError& error) {
    switch (error.SocketErrorCode()) {
        case 10050:  // network down
        case 10051:  // network unreachable
        case 10052:  // network reset
            return Made(kOffline, std::string(error.Message()));
        case 10061:  // connection refused
            return Made(kRefused, std::string(error.Message()));
        default:
            return Made(kFailed, std::string(error.Message()));
    }
}

double ApiHelper::GetRequestTime(const platform::net::HttpRequest& request) {
    // The first match wins: with entries of 12.5 and then 99 the result is 12.5.
    for (const auto& event : request.Timing())
        if (event.Name == "Finished in") return event.Milliseconds;
    return 0;
}

}  // namespace Quendar::Online

#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "core/exception.h"
#include "core/json/json_convert_helper.h"
#include "core/json/json_text_data_stream.h"
#include "core/resp.h"
#include "platform/json/settings.h"
#include "platform/net/http_client.h"
#include "platform/net/http_errors.h"
#include "platform/net/http_request.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

class NetworkStatus;

// The one road from a built request to a `Resp`: every answer, network failure, time-out and
// missing connection becomes a status (the server's, or one made here) and an ErrorResponse.
// Nothing is retried and nothing is logged here.
class ApiHelper {
public:
    ApiHelper() = delete;

    using ResponsePtr = std::shared_ptr<platform::net::HttpResponse>;

    static constexpr int32_t kOffline = 10405;
    static constexpr int32_t kTimedOut = 408;
    static constexpr int32_t kRefused = 502;
    static constexpr int32_t kFailed = 400;
    static constexpr const char* kNoInternet = "No internet connection";
    static constexpr const char* kRequestTimedOut = "Request timed out";

    // Sends whatever the connectivity flag says; never raises for network conditions.
    static platform::Task<Core::Resp<int32_t, ResponsePtr>> SendAsync(platform::net::HttpRequestPtr request,
                                                                      platform::CancellationToken token);
    // Refused with 10405 without sending while the device is offline.
    static platform::Task<Core::Resp<int32_t, ResponsePtr>> SendSafeAsync(
        platform::net::HttpRequestPtr request, platform::CancellationToken token);
    // The success body read as T (`settings` null: the reader's defaults); an unreadable success
    // body raises the reading failure's text.
    template <class T>
    static platform::Task<Core::Resp<int32_t, T>> SendSafeAsync(platform::net::HttpRequestPtr request,
                                                                const platform::json::JsonSettings* settings,
                                                                platform::CancellationToken token);
    // Unchecked: any answer's body read as T, a failure raised while sending reaches the caller.
    template <class T>
    static platform::Task<Core::Resp<int32_t, T>> SendAsync(platform::net::HttpRequestPtr request,
                                                            const platform::json::JsonSettings* settings);

    // The failure mapping; may run a connectivity check, hence a task.
    static platform::Task<Core::Resp<int32_t>> CatchRespException(const platform::net::HttpRequest& request,
                                                                  std::exception_ptr failure);
    static Core::Resp<int32_t> FromSocketException(const platform::net::HttpSocketError& error);
    template <class T>
    static Core::Resp<int32_t, T> FromSocketException(const platform::net::HttpSocketError& error) {
        const auto r = FromSocketException(error);
        return Core::Resp<int32_t, T>(r.RespCode, T{}, r.Error);
    }

    template <class T>
    static void SetPayload(platform::net::HttpRequest& request, T payload) {
        request.SetUploadStream(std::make_shared<platform::net::UploadStreamOf<Core::JsonTextDataStream<T>>>(
            Core::JsonTextDataStream<T>(std::move(payload))));
    }
    // The request's "Finished in" time in milliseconds, 0 when it has none.
    static double GetRequestTime(const platform::net::HttpRequest& request);

    // An answer's body as a failure record, strictly ("code" and "message", any case, nothing
    // else); else (status, reason phrase).
    static Core::ErrorResponse ReadErrorResponse(const platform::net::HttpResponse& response);
    // The reader settings of that strict read.
    static const platform::json::JsonSettings& ErrorResponseSettings();

    static bool IsConnected() noexcept;
};

template <class T>
platform::Task<Core::Resp<int32_t, T>> ApiHelper::SendSafeAsync(platform::net::HttpRequestPtr request,
                                                                const platform::json::JsonSettings* settings,
                                                                platform::CancellationToken token) {
    if (!IsConnected())
        co_return Core::Resp<int32_t, T>(kOffline, T{}, Core::ErrorResponse(kOffline, kNoInternet));
    Core::Resp<int32_t, ResponsePtr> sent = co_await SendAsync(std::move(request), token);
    if (!Core::RespHepler::IsSuccess(sent)) co_return Core::Resp<int32_t, T>(sent.RespCode, T{}, sent.Error);
    const std::string& body = sent.Value ? sent.Value->DataAsText : std::string();
    auto read = settings ? Core::JsonConvertHelper::SafeDeserializeObject<T>(body, *settings)
                         : Core::JsonConvertHelper::SafeDeserializeObject<T>(
                               body, platform::json::JsonSettings::Defaults());
    if (read.IsErr()) throw Core::Exception(*read.Message);
    co_return Core::Resp<int32_t, T>(sent.RespCode, std::move(read.Value), sent.Error);
}

template <class T>
platform::Task<Core::Resp<int32_t, T>> ApiHelper::SendAsync(platform::net::HttpRequestPtr request,
                                                            const platform::json::JsonSettings* settings) {
    if (!IsConnected())
        co_return Core::Resp<int32_t, T>(kOffline, T{}, Core::ErrorResponse(kOffline, kNoInternet));
    ResponsePtr response = co_await platform::net::HttpClient::SendAsync(request);
    const std::string body = response ? response->DataAsText : std::string();
    auto read = settings ? Core::JsonConvertHelper::SafeDeserializeObject<T>(body, *settings)
                         : Core::JsonConvertHelper::SafeDeserializeObject<T>(
                               body, platform::json::JsonSettings::Defaults());
    co_return Core::Resp<int32_t, T>(response ? response->StatusCode : kFailed,
                                     read.IsErr() ? T{} : std::move(read.Value), Core::ErrorResponse::None);
}

}  // namespace Quendar::Online

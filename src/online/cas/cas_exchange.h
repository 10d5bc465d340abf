#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/json/json_convert_helper.h"
#include "core/resp.h"
#include "online/cas/cas_err.h"
#include "online/cas/cas_json.h"
#include "platform/net/http_client.h"
#include "platform/net/http_request.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// The account server's two generic exchanges (`AuthenticationApi::SendAsync` and `Get`). They
// send through the HTTP client directly: a failed transfer (no connection, a time-out, a
// cancellation) reaches the caller as the client's error.
class CasExchange {
public:
    CasExchange() = delete;

    // Wider than the game server's rule: any 2xx, and 304.
    static bool IsSuccessStatus(int32_t status) noexcept {
        return (status >= 200 && status <= 299) || status == 304;
    }

    // The failure body, or the default record when it cannot be read.
    template <class TError>
    static CasErr<TError> ReadFailure(const std::string& body) {
        auto read = Core::JsonConvertHelper::SafeDeserializeObject<CasErr<TError>>(body, CasJsonSettings());
        return read.IsErr() ? CasErr<TError>{} : std::move(read.Value);
    }

    // Success: the body read as T (absent when it cannot be), as Ok, and ErrorResponse.None.
    // Failure: Err of the failure body, with its ErrorResponse.
    template <class TError, class T>
    static platform::Task<Core::Resp<int32_t, CasErr<TError, T>>> SendAsync(
        platform::net::HttpRequestPtr request, platform::CancellationToken token) {
        std::shared_ptr<platform::net::HttpResponse> response =
            co_await platform::net::HttpClient::SendAsync(std::move(request), token);
        const int32_t status = response->StatusCode;
        if (IsSuccessStatus(status)) {
            auto value = std::make_shared<T>();
            auto read = Core::JsonConvertHelper::SafeDeserializeInto(
                response->DataAsText, platform::json::ValueRef::Of(*value), CasJsonSettings());
            if (read.IsErr()) value.reset();
            co_return Core::Resp<int32_t, CasErr<TError, T>>(status, CasErr<TError, T>::Ok(std::move(value)),
                                                             Core::ErrorResponse::None);
        }
        auto error = CasErr<TError, T>::Err(ReadFailure<TError>(response->DataAsText));
        Core::ErrorResponse errorResponse = error.ErrorResponse();
        co_return Core::Resp<int32_t, CasErr<TError, T>>(status, std::move(error), std::move(errorResponse));
    }

    // Success: the default record and ErrorResponse.None, the body unread. Failure: the failure
    // body and (its error's number, its message), even an empty or absent one.
    template <class TError>
    static platform::Task<Core::Resp<int32_t, CasErr<TError>>> Get(platform::net::HttpRequestPtr request,
                                                                   platform::CancellationToken token) {
        std::shared_ptr<platform::net::HttpResponse> response =
            co_await platform::net::HttpClient::SendAsync(std::move(request), token);
        const int32_t status = response->StatusCode;
        if (IsSuccessStatus(status))
            co_return Core::Resp<int32_t, CasErr<TError>>(status, CasErr<TError>{},
                                                          Core::ErrorResponse::None);
        CasErr<TError> error = ReadFailure<TError>(response->DataAsText);
        Core::ErrorResponse errorResponse(static_cast<int32_t>(platform::EnumToInt(error.Error)),
                                          error.Message.value_or(std::string()));
        co_return Core::Resp<int32_t, CasErr<TError>>(status, std::move(error), std::move(errorResponse));
    }
};

}  // namespace Quendar::Online

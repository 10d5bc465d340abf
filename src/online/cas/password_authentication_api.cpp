/*
 * Signs in and registers with an e-mail and password. Both calls take a request from the route
 * table, let WithJsonBody attach the record as its body, and await CasExchange for the reply. They
 * differ in what they keep: only a successful login changes the stored identity.
 */
#include "online/cas/password_authentication_api.h"

#include "core/json/json_text_data_stream.h"
#include "online/cas/cas_exchange.h"

namespace Quendar::Online {
namespace {

template <class Body>
platform::net::HttpRequestPtr WithJsonBody(platform::net::HttpRequestPtr request, Body body) {
    // The body is moved into a stream that the request holds, so sending needs nothing from the
    // caller's locals.
    request->SetHeader("Content-Type", PasswordAuthenticationAPI::kJsonContentType);
    request->SetUploadStream(std::make_shared<platform::net::UploadStreamOf<Core::JsonTextDataStream<Body>>>(
        Core::JsonTextDataStream<Body>(std::move(body))));
    return request;
}

}  // namespace

platform::Task<CasErr<LoginError, QuendarSession>> PasswordAuthenticationAPI::LoginAsync(
    std::string email, std::string password, platform::CancellationToken token) {
    // `email` is copied here because it is needed again after the reply; the password is moved, as
    // nothing later reads it.
    auto request = WithJsonBody(_route[CasRouteType::LoginPassword],
                                PasswordLoginRequest{PlatformType::Android, email, std::move(password)});
    Core::Resp<int32_t, CasErr<LoginError, QuendarSession>> reply =
        co_await CasExchange::SendAsync<LoginError, QuendarSession>(std::move(request), token);
    // A refused login keeps the earlier identity.
    if (!reply.Value.IsErr()) _userIdentity = std::move(email);
    co_return std::move(reply.Value);
}

platform::Task<Core::Resp<int32_t, CasErr<RegisterError, QuendarSession>>>
PasswordAuthenticationAPI::Registration(std::string email, std::string password,
                                        platform::CancellationToken token) {
    auto request = WithJsonBody(
        _route[CasRouteType::Registration],
        PasswordRegistrationRequest{PlatformType::Android, std::move(email), std::move(password)});
    Core::Resp<int32_t, CasErr<RegisterError, QuendarSession>> reply =
        co_await CasExchange::SendAsync<RegisterError, QuendarSession>(std::move(request), token);
    co_return reply;
}

}  // namespace Quendar::Online

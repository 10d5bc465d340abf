#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/resp.h"
#include "online/api_route.h"
#include "online/cas/cas_enums.h"
#include "online/cas/cas_err.h"
#include "online/cas/cas_route_type.h"
#include "online/cas/quendar_session.h"
#include "platform/json/fields.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// The body of "api/login/password": the e-mail goes out as "identifier".
struct PasswordLoginRequest {
    PlatformType Platform = PlatformType::Android;
    std::string Email;
    std::string Password;
    bool operator==(const PasswordLoginRequest&) const = default;
};
RECORD_FIELDS(PasswordLoginRequest, FIELD_FULL(Platform, "platform", WireEnumConverter),
              FIELD_AS(Email, "identifier"), FIELD_AS(Password, "password"))

// The body of "api/register".
struct PasswordRegistrationRequest {
    PlatformType Platform = PlatformType::Android;
    std::string Email;
    std::string Password;
    bool operator==(const PasswordRegistrationRequest&) const = default;
};
RECORD_FIELDS(PasswordRegistrationRequest, FIELD_FULL(Platform, "platform", WireEnumConverter),
              FIELD_AS(Email, "email"), FIELD_AS(Password, "password"))

// Declared with the provider; nothing builds or reads it yet.
struct Traits {
    std::string Name;
    std::string Email;
    bool operator==(const Traits&) const = default;
};
RECORD_FIELDS(Traits, FIELD_AS(Name, "name"), FIELD_AS(Email, "email"))

// Signs in and registers password accounts on the account server, and keeps the e-mail of the
// account signed in. It stores nothing and leaves the session to the client; the password goes
// only into the request's body, never into a field here.
class PasswordAuthenticationAPI {
public:
    // Every account-server request says it speaks JSON; a body replaces this with its own
    // "application/json; charset=utf-8".
    static constexpr const char* kJsonContentType = "application/json";

    PasswordAuthenticationAPI(const ApiRoute<CasRouteType>& route, std::string identity)
        : _route(route), _userIdentity(std::move(identity)) {}

    // The reply's record only; a session sets the identity to `email` exactly as given.
    platform::Task<CasErr<LoginError, QuendarSession>> LoginAsync(std::string email, std::string password,
                                                                  platform::CancellationToken token);
    // The reply unchanged; the identity stays.
    platform::Task<Core::Resp<int32_t, CasErr<RegisterError, QuendarSession>>> Registration(
        std::string email, std::string password, platform::CancellationToken token);

    const std::string& GetIdentify() const noexcept { return _userIdentity; }
    void SetIdentify(std::string email) { _userIdentity = std::move(email); }

private:
    const ApiRoute<CasRouteType>& _route;
    std::string _userIdentity;
};

}  // namespace Quendar::Online

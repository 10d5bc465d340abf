#pragma once

#include <string>

#include "core/resp.h"
#include "core/result.h"
#include "online/cas/login_flow.h"
#include "online/cas/quendar_session.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

// Contracts of sign-in providers still to come (a store account, a provider's web flow); no
// class implements them yet, the password provider included.
namespace Quendar::Online {

class IAuthenticationProvider {
public:
    virtual ~IAuthenticationProvider() = default;
    virtual platform::Task<Core::Resp<int32_t, QuendarSessionPtr>> SignInAsync(
        platform::CancellationToken token) = 0;
    virtual platform::Task<Core::Resp<int32_t, QuendarSessionPtr>> RegisterAsync(
        platform::CancellationToken token) = 0;
    virtual bool IsSignedIn() = 0;
    virtual std::string GetIdentity() = 0;
};

class IOAuthHandler {
public:
    virtual ~IOAuthHandler() = default;
    virtual CreatingFlowQueries CreateFlow() = 0;
    virtual platform::Task<Core::Result<UpdatingFlowQueries>> SignInAsync(
        std::string flowUuid, platform::CancellationToken token) = 0;
    virtual platform::Task<> LogoutAsync(platform::CancellationToken token) = 0;
};

}  // namespace Quendar::Online

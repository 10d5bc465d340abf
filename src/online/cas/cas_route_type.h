#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Quendar::Online {

// The account server's routes; their numbers are the route table's slots.
enum class CasRouteType : int32_t {
    CreatingLoginFlow = 0,
    UpdatingLoginFlow = 1,
    WhoIAm = 2,
    LoginMethod = 3,
    LoginPassword = 4,
    Registration = 5,
    SettingUsername = 6,
    GettingUserInfo = 7,
    Ping = 8,
};
ENUM_NAMES(CasRouteType, CreatingLoginFlow, UpdatingLoginFlow, WhoIAm, LoginMethod, LoginPassword,
           Registration, SettingUsername, GettingUserInfo, Ping)

}  // namespace Quendar::Online

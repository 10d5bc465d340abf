#pragma once

#include <cstdint>

#include "platform/enums/enum.h"

namespace Quendar::Online {

// The game server's routes; their numbers are the route table's slots. 12 keeps its slot and
// has no route.
enum class GameRouteType : int32_t {
    Ping = 0,
    Login = 1,
    LoginAsGuest = 2,
    PlayerInfo = 3,
    LinkGuest = 4,
    SetDisplayName = 5,
    DeleteAccount = 6,
    Logout = 7,
    SendReport = 8,
    SendSuggestion = 9,
    Save = 10,
    Load = 11,
    CheckConflict = 13,
    Backup = 14,
    FetchMails = 15,
};
ENUM_NAMES(GameRouteType, Ping, Login, LoginAsGuest, PlayerInfo, LinkGuest, SetDisplayName, DeleteAccount,
           Logout, SendReport, SendSuggestion, Save, Load, CheckConflict, Backup, FetchMails)

}  // namespace Quendar::Online

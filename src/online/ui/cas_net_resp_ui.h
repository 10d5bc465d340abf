#pragma once

#include "online/cas/cas_enums.h"
#include "online/cas/cas_err.h"
#include "online/cas/quendar_session.h"
#include "online/ui/server_message.h"

namespace Quendar::Online {

// The account server's failures as the player reads them.
class CasNetRespUI {
public:
    CasNetRespUI() = delete;
    // A known registration error's own text; any other the server's message, even an empty one.
    static ServerMessage RegisteringErrorToMessage(const CasErr<RegisterError, QuendarSession>& error);
};

}  // namespace Quendar::Online

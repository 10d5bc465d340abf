#pragma once

#include <cstdint>

#include "core/resp.h"
#include "online/net/api_helper.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// A failed server call turned into its popup and where the game goes next.
class NetErrHandler {
public:
    NetErrHandler() = delete;

    // One pass of asking the player to reconnect: nothing while connected or cancelled; else the
    // no-internet popup, then a connectivity check (behind the loading popup, with a wait of
    // `timeBetweenRetry` seconds of real time while still offline, when that is above 0).
    static platform::Task<> RetryConnectToInternetAsync(float timeBetweenRetry,
                                                        platform::CancellationToken token);
    static platform::Task<> UnauthorizedIngameAsync(platform::CancellationToken token);
    static platform::Task<> Unauthorized(platform::CancellationToken token);
    // 500: the game-server error; 408: "#time_out"; else "#unexpected"; then the main menu.
    static platform::Task<> IngameError(Core::Resp<int32_t, ApiHelper::ResponsePtr> resp,
                                        platform::CancellationToken token);

    // True on 200 or 304. Otherwise false, with the popup of the failure started and not awaited.
    template <class T>
    static bool IsHandled(const Core::Resp<int32_t, T>& stat, platform::CancellationToken token) {
        if (Core::RespHepler::IsSuccess(stat)) return true;
        StartFailurePopup(stat.RespCode, stat.Error, std::move(token));
        return false;
    }

private:
    static void StartFailurePopup(int32_t code, Core::ErrorResponse error, platform::CancellationToken token);
};

}  // namespace Quendar::Online

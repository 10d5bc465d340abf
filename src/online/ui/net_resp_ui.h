#pragma once

#include <string>

#include "core/resp.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Quendar::Online {

// The network popups every caller shows on a failed server call, each on the common dialog and
// ending when the player has answered. A message popup's wait is checked once a frame and follows
// the token; a confirmation ignores the token once shown. The dialog's close control ends a wait
// as the popup's own button would.
class NetRespUI {
public:
    NetRespUI() = delete;

    static constexpr const char* kLocalizeTable = "RetentionUILocalize";

    static platform::Task<> NoInternetAsync(platform::CancellationToken token);
    // Only the error's message is shown, never its code.
    static platform::Task<> GameServerError(Core::ErrorResponse respError, platform::CancellationToken token);
    // After "Retry": every popup hidden, then the authentication view.
    static platform::Task<> UnauthorizedAsync(platform::CancellationToken token);
    // After "OK": every popup hidden, then the loading screen's restart of the game.
    static platform::Task<> BackToAuthenticationViewAsync(std::string title, std::string error,
                                                          platform::CancellationToken token);
    static platform::Task<> ShowMessageAsync(std::string title, std::string error,
                                             platform::CancellationToken token);
    // Completes on confirm, ends cancelled on cancel (or the close control).
    static platform::Task<> ConfirmOverrideSaveConflictAsync(std::string error,
                                                             platform::CancellationToken token);
    static platform::Task<> WarningAccountLinkedAsync(std::string error, platform::CancellationToken token);
};

}  // namespace Quendar::Online

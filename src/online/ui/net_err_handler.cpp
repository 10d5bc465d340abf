/*
 * Decides what follows a failed server call, leaving the dialogs themselves to NetRespUI. The
 * in-game handlers wait for the player's answer and then load the main menu. StartFailurePopup,
 * which IsHandled uses, starts its popup and returns at once, so the caller goes on while the
 * dialog is up.
 */
#include "online/ui/net_err_handler.h"

#include <memory>
#include <utility>

#include "core/time/g_time.h"
#include "online/net/network_status.h"
#include "online/ui/net_resp_ui.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Quendar::Online {
namespace {

using Game::GameSystem::IPopupController;
using Game::GameSystem::PopupIndex;
using Game::GameSystem::Port;

platform::Task<> ToMainMenu(platform::CancellationToken token) {
    Game::LoadingRequest menu;
    menu.process = Game::LoadingRequest::Process::GoToMainMenu;
    menu.forceInit = false;
    co_await Game::LoadingViewController::LoadingAsync(menu, token);
}

}  // namespace

platform::Task<> NetErrHandler::RetryConnectToInternetAsync(float timeBetweenRetry,
                                                            platform::CancellationToken token) {
    if (NetworkStatus::IsConnectedToInternet()) co_return;
    if (token.IsCancellationRequested()) co_return;
    co_await NetRespUI::NoInternetAsync(token);
    if (timeBetweenRetry > 0) {
        auto& popups = Port<IPopupController>::Get();
        auto empty = std::make_shared<Game::GameSystem::IPopupState>();
        co_await popups.ShowPopupAsync(PopupIndex::Loading, empty, token);
        co_await NetworkStatus::CheckInternetConnectionAsync(token);
        // The wait is skipped once the check finds a connection. With 2 and still offline, the
        // loading popup stays 2 s more and is then hidden without another check; asking again is
        // left to the caller.
        if (!NetworkStatus::IsConnectedToInternet())
            co_await platform::Scheduler::Main().DelayRealtime(timeBetweenRetry, token);
        co_await popups.HidePopupAsync(PopupIndex::Loading, token);
    } else {
        co_await NetworkStatus::CheckInternetConnectionAsync(token);
    }
}

platform::Task<> NetErrHandler::UnauthorizedIngameAsync(platform::CancellationToken token) {
    // Time runs again before the popup here, whereas IngameError lifts the pause only after the
    // player has answered.
    Core::GTime::Unpause();
    // Leaving the game session has nothing to end in this game.
    co_await NetRespUI::UnauthorizedAsync(token);
    co_await ToMainMenu(token);
}

platform::Task<> NetErrHandler::Unauthorized(platform::CancellationToken token) {
    return NetRespUI::UnauthorizedAsync(std::move(token));
}

platform::Task<> NetErrHandler::IngameError(Core::Resp<int32_t, ApiHelper::ResponsePtr> resp,
                                            platform::CancellationToken token) {
    if (resp.RespCode == 500)
        co_await NetRespUI::GameServerError(resp.Error, token);
    else if (resp.RespCode == 408)
        co_await NetRespUI::ShowMessageAsync("#time_out", resp.Error.ToString(), token);
    else
        co_await NetRespUI::ShowMessageAsync("#unexpected", resp.Error.ToString(), token);
    Core::GTime::Unpause();
    co_await ToMainMenu(token);
}

void NetErrHandler::StartFailurePopup(int32_t code, Core::ErrorResponse error,
                                      platform::CancellationToken token) {
    // The popup outlives this call, so the lambda owns copies of all it needs. Code 401 leads to
    // the login popup; any other failure, such as 404, shows the server's message.
    platform::StartLoggingFailures([code, error = std::move(error), token]() mutable {
        return code == 401 ? NetRespUI::UnauthorizedAsync(token) : NetRespUI::GameServerError(error, token);
    });
}

}  // namespace Quendar::Online

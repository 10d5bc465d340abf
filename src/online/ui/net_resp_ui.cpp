/*
 * Shows the network dialogs and turns the player's click into the end of a task. Message popups go
 * through ShowAndWait, where a button sets a shared flag that the scheduler polls. Confirmations
 * go through ShowAndComplete, where the buttons settle a completion source, so they can also end
 * cancelled. Methods with a follow-up, such as a view switch or a restart, run it after that wait,
 * so it never happens if the wait is cancelled.
 */
#include "online/ui/net_resp_ui.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "kit/localization/localize_utility.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/loading_view_controller.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/view_controller.h"

namespace Quendar::Online {
namespace {

using Game::CommonPopup;
using Game::GameSystem::IPopupController;
using Game::GameSystem::PopupIndex;
using Game::GameSystem::Port;

IPopupController& Popups() {
    return Port<IPopupController>::Get();
}

// The close control does what `button` does, the dialog hidden first as its buttons hide it.
CommonPopup::ButtonState CloseAs(CommonPopup::Action action) {
    return CommonPopup::ButtonState{std::string(), CommonPopup::Action([action] {
                                        // A click handler cannot await, so the hide runs on its
                                        // own, with an empty token that keeps the caller's
                                        // cancellation from stopping it.
                                        Popups().HidePopupAsync(PopupIndex::Common, {}).Forget();
                                        action();
                                    })};
}

platform::Task<> ShowAndWait(std::string title, std::string description, std::string button,
                             platform::CancellationToken token) {
    // Shared, because the dialog's state and the predicate both hold it and either may outlive the
    // other.
    auto pressed = std::make_shared<bool>(false);
    const CommonPopup::Action press([pressed] { *pressed = true; });
    // The optional button left empty here is the reject one, so the dialog offers only accept and
    // close. Both get the same action and end the wait alike.
    auto state = std::make_shared<CommonPopup::State>(std::move(title), std::move(description), std::nullopt,
                                                      CommonPopup::ButtonState{std::move(button), press},
                                                      CloseAs(press));
    co_await Popups().ShowPopupAsync(PopupIndex::Common, state, token);
    // A named predicate: GCC 12 releases a lambda temporary of a co_await expression twice.
    std::function<bool()> answered = [pressed] { return *pressed; };
    auto wait = platform::Scheduler::Main().WaitUntil(std::move(answered), token);
    co_await wait;
}

platform::Task<> ShowAndComplete(std::shared_ptr<CommonPopup::State> state, platform::CompletionSource<> done,
                                 platform::CancellationToken token) {
    co_await Popups().ShowPopupAsync(PopupIndex::Common, state, token);
    // The token goes to the opening only. From here just a button ends the task, and a cancelled
    // source makes this await throw.
    co_await done.GetTask();
}

}  // namespace

platform::Task<> NetRespUI::NoInternetAsync(platform::CancellationToken token) {
    // No coroutine of its own: it hands back ShowAndWait's task, so awaiting either is the same.
    return ShowAndWait("#no_internet",
                       "#This device is currently offline.\n Connect to the internet and try again.", "Retry",
                       std::move(token));
}

platform::Task<> NetRespUI::GameServerError(Core::ErrorResponse respError,
                                            platform::CancellationToken token) {
    return ShowAndWait("#game_server_error", std::move(respError.Message), "Retry", std::move(token));
}

platform::Task<> NetRespUI::UnauthorizedAsync(platform::CancellationToken token) {
    co_await ShowAndWait("#unauthorized", "#Your session has expired.\n Please log in again.", "Retry",
                         token);
    // Runs only after the answer. Every popup is cleared before the view changes, so none is left
    // lying over the authentication view.
    co_await Popups().HideAllPopupAsync(token);
    auto empty = std::make_shared<Game::GameSystem::IViewStateBase>();
    co_await Port<Game::GameSystem::IViewController>::Get().SwitchViewAsync(
        Game::GameSystem::ViewIndex::Authentication, empty, token);
}

platform::Task<> NetRespUI::BackToAuthenticationViewAsync(std::string title, std::string error,
                                                          platform::CancellationToken token) {
    // The token is copied, not moved, because the steps below still need it.
    co_await ShowAndWait(std::move(title), std::move(error), "OK", token);
    co_await Popups().HideAllPopupAsync(token);
    Game::LoadingRequest restart;
    restart.process = Game::LoadingRequest::Process::RestartGame;
    co_await Game::LoadingViewController::LoadingAsync(restart, token);
}

platform::Task<> NetRespUI::ShowMessageAsync(std::string title, std::string error,
                                             platform::CancellationToken token) {
    return ShowAndWait(std::move(title), std::move(error), "Confirm", std::move(token));
}

platform::Task<> NetRespUI::ConfirmOverrideSaveConflictAsync(std::string error,
                                                             platform::CancellationToken token) {
    // The buttons and ShowAndComplete hold copies of this source that share one task, so a click
    // on the dialog reaches the await.
    platform::CompletionSource<> done;
    const CommonPopup::Action cancel([done]() mutable { done.TrySetCanceled(); });
    const CommonPopup::Action confirm([done]() mutable { done.TrySetResult(); });
    // The order of the buttons matters: reject first, accept second, close last. Swapping the
    // first two would make the confirm control cancel the override. The labels are fetched at once
    // here, before the task is returned.
    auto state = std::make_shared<CommonPopup::State>(
        "#override_save_conflict", std::move(error),
        CommonPopup::ButtonState{Game::LocalizeUtility::GetLocalizeString(kLocalizeTable, "btn-cancel"),
                                 cancel},
        CommonPopup::ButtonState{Game::LocalizeUtility::GetLocalizeString(kLocalizeTable, "btn-confirm"),
                                 confirm},
        CloseAs(cancel));
    // Built without a coroutine, so the state is complete before the caller gets the task.
    return ShowAndComplete(std::move(state), done, std::move(token));
}

platform::Task<> NetRespUI::WarningAccountLinkedAsync(std::string error, platform::CancellationToken token) {
    // The label is loaded before the dialog is built, so this is the one step ahead of the popup
    // that can wait or be cancelled.
    const std::string label =
        co_await Game::LocalizeUtility::GetLocalizeStringAsync(kLocalizeTable, "btn-confirm", token);
    platform::CompletionSource<> done;
    const CommonPopup::Action confirm([done]() mutable { done.TrySetResult(); });
    // No reject button, and the close control confirms too, so the player cannot end this one as
    // cancelled.
    auto state =
        std::make_shared<CommonPopup::State>("#has_save_conflict", std::move(error), std::nullopt,
                                             CommonPopup::ButtonState{label, confirm}, CloseAs(confirm));
    co_await ShowAndComplete(std::move(state), done, token);
}

}  // namespace Quendar::Online

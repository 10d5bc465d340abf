/*
 * Builds what the account center popup shows and handles its buttons. BuildPopupState turns the
 * current login state into one sign-in entry plus a delete action, and RefreshPopupAsync passes
 * such a state to the popup. The sign-in button opens the account popup on its login content, and
 * the delete button shows a toast.
 */
#include "accounts/screens/account_center_operations.h"

#include <functional>
#include <utility>

#include "accounts/game_account/accounts_api.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/service_port.h"

namespace Game::Accounts::Screens {
namespace {

using GameSystem::PopupIndex;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// Built once and shared, so each rebuilt popup state carries the same pointer.
const ButtonSignIn::Action& SignInAction() {
    static const ButtonSignIn::Action action =
        std::make_shared<const std::function<void()>>(&AccountCenterOperations::SignInWithQuendar);
    return action;
}

const ButtonSignIn::Action& DeleteAction() {
    static const ButtonSignIn::Action action =
        std::make_shared<const std::function<void()>>(&AccountCenterOperations::DeleteAccount);
    return action;
}

}  // namespace

std::shared_ptr<AccountCenterPopup::State> AccountCenterOperations::BuildPopupState() {
    auto states = std::make_shared<AccountCenterPopup::SignInStates>();
    const bool loggedIn = RetentionLayer::Accounts::API::IsLoggedIn();
    states->emplace(SignInType::Quendar,
                    ButtonSignIn::State{loggedIn, SignInType::Quendar, true, SignInAction()});
    return std::make_shared<AccountCenterPopup::State>(false, std::move(states), DeleteAction());
}

// The state is taken before the first wait, so it shows the login as it was when the refresh was
// asked for.
platform::Task<> AccountCenterOperations::RefreshPopupAsync(platform::CancellationToken token) {
    auto state = BuildPopupState();
    auto view = co_await Popups::Get().GetPopupAsync(PopupIndex::AccountCenter, token);
    // A null view or one of another type ends the refresh quietly. The raw pointer is good through
    // the wait below because the view stays in the coroutine's frame.
    if (auto* popup = dynamic_cast<AccountCenterPopup*>(view.get()))
        co_await popup->RefreshAsync(std::move(state), token);
}

void AccountCenterOperations::SignInWithQuendar() {
    if (RetentionLayer::Accounts::API::IsLoggedIn()) return;
    using Content = GameSystem::ManageAccountPopupState::ContentType;
    // A button action returns nothing and cannot wait, so the popup's task is started detached.
    // The lambda captures nothing that could expire before the task ends.
    platform::StartLoggingFailures([] {
        auto state = std::make_shared<GameSystem::ManageAccountPopupState>(Content::Login, Content::All);
        return Popups::Get().ShowPopupAsync(PopupIndex::ManageAccount, std::move(state), {});
    });
}

void AccountCenterOperations::DeleteAccount() {
    ToastNotification::Show(ToastNotification::State(kDeleteAccount, 0.5f, ToastStyle::Box));
}

}  // namespace Game::Accounts::Screens

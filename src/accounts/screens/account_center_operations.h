#pragma once

#include <memory>

#include "accounts/screens/account_center_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Accounts::Screens {

// The account center's services: its state from the game account, its refresh, and the actions of
// its buttons.
class AccountCenterOperations {
public:
    AccountCenterOperations() = delete;

    static constexpr const char* kDeleteAccount = "Delete Account";

    // The Quendar button only, linked when the player is logged in; no delete-account area. The
    // actions are made once and shared by every state built.
    static std::shared_ptr<AccountCenterPopup::State> BuildPopupState();
    // Lays the account center out again from a new state; it is loaded when needed, not shown.
    static platform::Task<> RefreshPopupAsync(platform::CancellationToken token);
    // Opens the manage-account popup on its sign-in content and returns at once; nothing when the
    // player is already logged in.
    static void SignInWithQuendar();
    // Only says so: nothing is deleted.
    static void DeleteAccount();
};

}  // namespace Game::Accounts::Screens

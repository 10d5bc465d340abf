#pragma once

#include <memory>
#include <string>

#include "accounts/screens/manage_account_popup.h"
#include "platform/event.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
}

namespace Game::Accounts::Screens {

class BaseInputField;

// The sign-in content: e-mail and password on the account server, then the game's own sign-in
// (a guest's account linked), the server's copy loaded when the account already has one, and the
// title, the menu and the open account popups brought up to date.
class LoginContainer final : public ManageAccountContent {
public:
    BaseInputField* inpUsername = nullptr;
    BaseInputField* inpPassword = nullptr;
    Widgets::ButtonGeneral* btnLogin = nullptr;
    platform::Button* btnSignUp = nullptr;
    platform::Button* btnRecovery = nullptr;

    ContentType Type() const override { return ContentType::Login; }
    void Initialize(ManageAccountPopup& parent) override;
    platform::Task<> SetupAsync(platform::CancellationToken token) override;

    platform::Task<> LoginPasswordAsync(platform::CancellationToken token);
    platform::Task<> SwitchToSignUpAsync(platform::CancellationToken token);
    // Opens the account server's root page in the system browser.
    platform::Task<> SwitchToRecoveryAsync(platform::CancellationToken token);
    void OnEndEditUsername(const Quendar::Core::Result<>& isValid);
    void OnEndEditPassword(const Quendar::Core::Result<>& isValid);
    void SetupLoginButton(bool isAvailable);

    // The finish of a sign-in: the menu, a loaded account center and settings popup, then the
    // manage-account popup hidden together with the drawer's refresh.
    static platform::Task<> RefreshPopupAsync(platform::CancellationToken token);
    // The account server's root page ("scheme://host:port/"); empty before the client is set up.
    static std::string RecoveryAddress();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Subscription _username;
    platform::Subscription _password;
    platform::Subscription _login;
    platform::Subscription _signUp;
    platform::Subscription _recovery;
};

// The title view's entry into the game when it is the current, loaded view; shared by the
// sign-in and sign-up finishes.
platform::Task<> EnterGameFromTitleAsync(platform::CancellationToken token);
// Refreshes the account center with a fresh state (AccountCenterOperations::BuildPopupState) when
// it is loaded.
platform::Task<> RefreshAccountCenterAsync(platform::CancellationToken token);

}  // namespace Game::Accounts::Screens

#pragma once

#include <memory>

#include "accounts/screens/manage_account_popup.h"
#include "platform/event.h"

namespace platform {
class Button;
}

namespace Game::Accounts::Screens {

class BaseInputField;
class PasswordInputGroup;

// The registration content, in two steps: the e-mail and the password twice, then a confirmation
// that registers on the account server and signs the game in with the new account.
class SignUpContainer final : public ManageAccountContent {
public:
    BaseInputField* inpEmail = nullptr;
    BaseInputField* inpUsername = nullptr;  // may be absent
    PasswordInputGroup* inpPassword = nullptr;
    platform::Button* btnSwitchToLogin = nullptr;

    ContentType Type() const override { return ContentType::SignUp; }
    void Initialize(ManageAccountPopup& parent) override;
    platform::Task<> SetupAsync(platform::CancellationToken token) override;
    // Next on the second step registers.
    platform::Task<> NextStepAsync(platform::CancellationToken token) override;
    // Back on the first step, the passwords are cleared.
    platform::Task<> PreviousStepAsync(platform::CancellationToken token) override;

    platform::Task<> SignUpAsync(platform::CancellationToken token);
    platform::Task<> SwitchToLoginAsync(platform::CancellationToken token);
    void OnEndEditEmail(const Quendar::Core::Result<>& isValid);
    void OnEndEditUsername(const Quendar::Core::Result<>& isValid);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Subscription _email;
    platform::Subscription _username;
    platform::Subscription _switch;
};

}  // namespace Game::Accounts::Screens

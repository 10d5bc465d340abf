#pragma once

#include <memory>

#include "accounts/screens/manage_account_popup.h"
#include "platform/event.h"

namespace Game::Accounts::Screens {

class BaseInputField;
class PasswordInputGroup;

// Password recovery in three steps: the user name, then a code and the new password twice, then a
// confirmation that returns to the sign-in content. Nothing is sent.
class RecoveryContainer final : public ManageAccountContent {
public:
    BaseInputField* inpUsername = nullptr;
    BaseInputField* inpCode = nullptr;
    PasswordInputGroup* inpPassword = nullptr;

    ContentType Type() const override { return ContentType::Recovery; }
    void Initialize(ManageAccountPopup& parent) override;
    platform::Task<> SetupAsync(platform::CancellationToken token) override;
    // Reaching the second step empties both password fields.
    platform::Task<> NextStepAsync(platform::CancellationToken token) override;
    platform::Task<> PreviousStepAsync(platform::CancellationToken token) override;

    void OnEndEditUsername(const Quendar::Core::Result<>& isValid);
    void OnEndEditCode(const Quendar::Core::Result<>& isValid);
    platform::Task<> OnFinishAsync(platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Subscription _username;
    platform::Subscription _code;
};

// The change of password in two steps: the current password, then a confirmation that does
// nothing; the content then shows no step until the popup is closed. Nothing is sent.
class ChangePasswordContainer final : public ManageAccountContent {
public:
    BaseInputField* inpCurrentPassword = nullptr;

    ContentType Type() const override { return ContentType::ChangePassword; }
    void Initialize(ManageAccountPopup& parent) override;
    platform::Task<> SetupAsync(platform::CancellationToken token) override;

    void OnEndEditCurrentPass(const Quendar::Core::Result<>& isValid);
    // The popup's hide hook, which does nothing for this popup.
    platform::Task<> FinishAsync(platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Subscription _currentPass;
};

}  // namespace Game::Accounts::Screens

/*
 * Compares a password field with its repetition and passes the outcome to the Next button of the
 * step given to Initialize. Edits arrive through the two field subscriptions and meet in
 * ShowMatch, which marks the repetition field and sets the button.
 */
#include "accounts/screens/password_input_group.h"

#include "accounts/screens/manage_account_popup.h"
#include "platform/scene/game_object.h"

namespace Game::Accounts::Screens {

void PasswordInputGroup::Initialize(ManageAccountStep& parent) {
    // Kept as a raw pointer: the step must outlive the group's use of it.
    _parent = &parent;
    _password =
        WatchField(inpPassword, [this](const BaseInputField::Result& result) { OnEndEditHandle(result); });
    _confirm = WatchField(inpConfirmPassword, [this](const BaseInputField::Result& result) {
        OnEndEditConfirmPassHandle(result);
    });
}

// Resets the fields without touching Next, so switching the button off is left to the step's
// OnShow.
platform::Task<> PasswordInputGroup::ShowAsync(platform::CancellationToken) {
    if (inpPassword) inpPassword->Setup();
    if (inpConfirmPassword) inpConfirmPassword->Setup();
    return platform::CompletedTask();
}

std::string PasswordInputGroup::GetPassword() const {
    return inpPassword ? inpPassword->Get() : std::string();
}

void PasswordInputGroup::OnEndEditHandle(const BaseInputField::Result& isPasswordValid) {
    // The password field shows its own failure; Next keeps its state.
    if (isPasswordValid.IsErr()) return;
    ShowMatch();
}

void PasswordInputGroup::OnEndEditConfirmPassHandle(const BaseInputField::Result&) {
    // The repetition's own checks give way to the match.
    ShowMatch();
}

void PasswordInputGroup::ShowMatch() {
    if (!inpPassword || !inpConfirmPassword) return;
    // Plain equality of the two texts: "abc12345" against "abc1234" puts ERROR_CODE on the
    // repetition and turns Next off.
    const bool match = inpConfirmPassword->Get() == inpPassword->Get();
    if (match)
        inpConfirmPassword->SetupUI(std::nullopt, false, true);
    else
        inpConfirmPassword->SetupUI(std::string(ERROR_CODE), true, true);
    if (_parent) _parent->SetUINextButton(match);
}

std::shared_ptr<platform::Component> PasswordInputGroup::Clone() const {
    auto copy = std::make_shared<PasswordInputGroup>();
    copy->inpPassword = inpPassword;
    copy->inpConfirmPassword = inpConfirmPassword;
    return copy;
}

// Needed after Clone, whose copy still points at the source's fields.
void PasswordInputGroup::RemapReferences(const platform::CloneMap& map) {
    inpPassword = map.MapComponent(inpPassword);
    inpConfirmPassword = map.MapComponent(inpConfirmPassword);
}

}  // namespace Game::Accounts::Screens

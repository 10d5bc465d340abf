#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "accounts/screens/base_input_field.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Accounts::Screens {

class ManageAccountStep;

// A password and its repetition: the step's Next button is on exactly while the two match.
class PasswordInputGroup final : public platform::Component {
public:
    static constexpr std::string_view ERROR_CODE = "Re-enter password not matched";

    BaseInputField* inpPassword = nullptr;
    BaseInputField* inpConfirmPassword = nullptr;

    void Initialize(ManageAccountStep& parent);
    // Both fields reset; complete at once.
    platform::Task<> ShowAsync(platform::CancellationToken token);
    std::string GetPassword() const;
    void OnEndEditHandle(const BaseInputField::Result& isPasswordValid);
    void OnEndEditConfirmPassHandle(const BaseInputField::Result& isValid);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ShowMatch();

    ManageAccountStep* _parent = nullptr;
    platform::Subscription _password;
    platform::Subscription _confirm;
};

}  // namespace Game::Accounts::Screens

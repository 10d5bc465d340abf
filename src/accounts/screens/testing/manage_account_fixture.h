#pragma once

#include <memory>
#include <string>

#include "accounts/screens/base_input_field.h"
#include "accounts/screens/manage_account_popup.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/view_controller.h"

namespace Game::Accounts::Screens::Testing {

// The manage-account popup from its shipped layout on the real popup controller (with the common
// and loading popups), driven through the pointer and the keyboard's queued text.
class ManageAccountFixture : public platform::testing::UiFixture,
                             protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the popup through the controller with {type, features}; the popup once shown.
    ManageAccountPopup& Open(ContentType type = ContentType::Login, ContentType features = ContentType::All);
    platform::GameObject* At(const std::string& path) const;
    BaseInputField& Field(const std::string& path) const;
    bool Shown(const std::string& path) const;
    // A click at the centre of the node, then `frames` frames.
    void Click(const std::string& path, int frames = 3);
    // Focuses the field's frame, types `text` and ends the edit with a click on the panel.
    void Type(const std::string& fieldPath, const std::string& text);
    // The popup's stack of the real controller holds ManageAccount.
    bool IsOpen() const;

    platform::ScriptedPointer pointer;
    ManageAccountPopup* popup = nullptr;
    std::shared_ptr<GameSystem::RecordingViewController> views;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<RecordingToastNotification> toasts;
};

}  // namespace Game::Accounts::Screens::Testing

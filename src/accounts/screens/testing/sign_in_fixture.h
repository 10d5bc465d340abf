#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounts/game_account/testing/game_account_fixture.h"
#include "accounts/screens/manage_account_popup.h"
#include "platform/scene/game_object.h"
#include "platform/ui/scripted_pointer.h"
#include "run/mode/ports/common_popup.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/view_controller.h"

namespace Game::Accounts::Screens::Testing {

// The manage-account popup from its shipped layout under a recording popup port (the network
// dialogs are answered through it), and what the finish touches writing one line each to `log`:
// "enter" (the title's way into the game), "menu", "center", "settings" and "drawer". The fixture
// that mixes it in holds the servers and the save file and calls Build and Destroy.
class SignInScreen {
protected:
    void Build(std::shared_ptr<GameSystem::RecordingPopupController> dialogs);
    void Destroy();

    // The title view current and loaded (else a menu view is current).
    void FromTitle(bool title);
    // Shows the popup on {type, All} as the controller would.
    void Open(ContentType type = ContentType::Login);

    platform::GameObject* At(const std::string& path) const;
    void Click(const std::string& path, int frames = 2);
    void Type(const std::string& fieldPath, const std::string& text);
    // Steps until the next network dialog is up; null after 10 s.
    std::shared_ptr<CommonPopup::State> NextDialog();
    bool Hidden() const;
    size_t Sent(Quendar::Online::Testing::LoopbackServer& server, const std::string& path) const;
    void Step(int frames);

    platform::ScriptedPointer pointer;
    platform::GameObject* canvasObject = nullptr;
    platform::GameObject* root = nullptr;
    ManageAccountPopup* popup = nullptr;
    std::shared_ptr<GameSystem::RecordingViewController> views;
    std::shared_ptr<RecordingMainMenu> menu;
    std::shared_ptr<RecordingToastNotification> toasts;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

private:
    std::shared_ptr<GameSystem::RecordingPopupController> dialogs_;
    size_t dialogsSeen_ = 0;
};

// The screen over the game account on the loopback servers.
class SignInFixture : public RetentionLayer::Accounts::Testing::GameAccountFixture, public SignInScreen {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh account record (a signed-in player's, not a guest's) and the account server's account.
    void NewPlayer();
    // The popup's, not the save file's.
    using SignInScreen::Open;
};

}  // namespace Game::Accounts::Screens::Testing

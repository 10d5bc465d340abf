#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/game_account/testing/game_account_fixture.h"
#include "accounts/screens/account_center_popup.h"
#include "navigation/popup/base_popup.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/scripted_pointer.h"

namespace platform {
class GameObject;
}

namespace Game::Navigation::Common {
class ToastNotification;
}
namespace Game::Navigation::Popup {
class PopupController;
}

namespace Game::Accounts::Screens::Testing {

// A popup that only keeps the states it is set up with: it stands for the popups the account
// screens open that are not built here.
class StatePopup final : public Navigation::Popup::BasePopup {
public:
    Navigation::Popup::PopupIndex index = Navigation::Popup::PopupIndex::None;
    Navigation::Popup::PopupIndex PopupIndex() const override { return index; }
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    std::shared_ptr<platform::Component> Clone() const override;

    // Every state by index, cleared by the fixture.
    static std::map<Navigation::Popup::PopupIndex,
                    std::vector<std::shared_ptr<Navigation::Popup::IPopupState>>>&
    States();
};

// The game account on its real save file and the loopback servers (below), with the shipped
// navigation root's real popup controller and toast installed as the ports: the account center on
// its shipped row, the popups it opens as state popups. Taps go through the input system.
class AccountCenterFixture : public RetentionLayer::Accounts::Testing::GameAccountFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A password account signed in on both servers: the player is logged in.
    void LogIn();
    // The account center shown through the controller with `state`, its motion finished.
    AccountCenterPopup& Show(std::shared_ptr<AccountCenterPopup::State> state);
    AccountCenterPopup* Loaded() const;
    void Step(int frames);
    // A tap through the input system on the node at `path` under the popup's root.
    void Tap(const std::string& path, int frames = 30);
    std::vector<Navigation::Popup::PopupIndex> Stack() const;
    size_t Opened(Navigation::Popup::PopupIndex index) const;
    // The toast's box text while it shows, else empty.
    std::string ToastText() const;

    platform::ScriptedPointer pointer;
    platform::CancellationTokenSource quit;
    platform::GameObject* navigationRoot = nullptr;
    Navigation::Popup::PopupController* controller = nullptr;
    Navigation::Common::ToastNotification* toast = nullptr;
};

}  // namespace Game::Accounts::Screens::Testing

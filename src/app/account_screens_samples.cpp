// What `clawrun --popup AccountCenter` and `--popup ManageAccount` open.
#include <memory>

#include "accounts/screens/account_center_operations.h"
#include "app/preview_samples.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

void RegisterAccountScreensSamples() {
    // As the settings' account entry opens it: the save file's account, signed in or not.
    RegisterPopupSample(GameSystem::PopupIndex::AccountCenter, [] {
        return OpenSamplePopup(GameSystem::PopupIndex::AccountCenter,
                               Accounts::Screens::AccountCenterOperations::BuildPopupState());
    });
    // As every sign-in button opens it: the sign-in content, every content reachable.
    RegisterPopupSample(GameSystem::PopupIndex::ManageAccount, [] {
        using Content = GameSystem::ManageAccountPopupState::ContentType;
        return OpenSamplePopup(
            GameSystem::PopupIndex::ManageAccount,
            std::make_shared<GameSystem::ManageAccountPopupState>(Content::Login, Content::All));
    });
}

}  // namespace Game::App

// What `clawrun --popup AccountCenter` opens.
#include "accounts/screens/account_center_operations.h"
#include "app/preview_samples.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

void RegisterAccountScreensSamples() {
    // As the settings' account entry opens it: the save file's account, signed in or not.
    RegisterPopupSample(GameSystem::PopupIndex::AccountCenter, [] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::AccountCenter,
            Accounts::Screens::AccountCenterOperations::BuildPopupState(), {});
    });
}

}  // namespace Game::App

// What `clawrun --popup ManageAccount` opens.
#include <memory>

#include "app/preview_samples.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

void RegisterAccountScreensSamples() {
    // As every sign-in button opens it: the sign-in content, every content reachable.
    RegisterPopupSample(GameSystem::PopupIndex::ManageAccount, [] {
        using Content = GameSystem::ManageAccountPopupState::ContentType;
        auto state = std::make_shared<GameSystem::ManageAccountPopupState>(Content::Login, Content::All);
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ManageAccount, state, {});
    });
}

}  // namespace Game::App

/*
 * Turns the client's show and hide calls into popup port requests for the loading popup; the
 * caller's token goes with the show, while the hide is sent with a default one.
 */
#include "navigation/common/loading_overlay.h"

#include "navigation/popup/base_popup.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Navigation::Common {

platform::Task<> LoadingOverlay::ShowAsync(platform::CancellationToken token) {
    return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
        GameSystem::PopupIndex::Loading, Popup::BasePopup::Empty(), std::move(token));
}

platform::Task<> LoadingOverlay::HideAsync() {
    return GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
        GameSystem::PopupIndex::Loading, {});
}

}  // namespace Game::Navigation::Common

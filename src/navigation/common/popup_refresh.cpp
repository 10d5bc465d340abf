/*
 * Gets the popup from the controller, then awaits its own refresh, with one token covering both
 * waits. Install wraps the controller in a shared port object that keeps only a raw pointer, so
 * the controller must outlive its use there.
 */
#include "navigation/common/popup_refresh.h"

#include <utility>

namespace Game::Navigation::Common {

platform::Task<> ControllerPopupRefresh::RefreshAsync(GameSystem::PopupIndex index,
                                                      std::shared_ptr<GameSystem::IPopupState> state,
                                                      platform::CancellationToken token) {
    auto view = co_await controller_->GetPopupAsync(index, token);
    if (auto* popup = dynamic_cast<Popup::BasePopup*>(view.get()))
        co_await popup->RefreshAsync(std::move(state), token);
}

void ControllerPopupRefresh::Install(Popup::PopupController& controller) {
    PopupRefresh::Install(std::make_shared<ControllerPopupRefresh>(controller));
}

}  // namespace Game::Navigation::Common

#pragma once

#include <memory>

#include "navigation/popup/popup_controller.h"
#include "run/mode/ports/alchemist_popups.h"

namespace Game::Navigation::Common {

// The rules' in-place refresh over the game's popup controller: the popup is got (loaded when
// needed, never shown) and its own refresh runs with the state; nothing for a popup without row.
class ControllerPopupRefresh final : public IPopupRefresh {
public:
    explicit ControllerPopupRefresh(Popup::PopupController& controller) : controller_(&controller) {}
    platform::Task<> RefreshAsync(GameSystem::PopupIndex index,
                                  std::shared_ptr<GameSystem::IPopupState> state,
                                  platform::CancellationToken token) override;

    // Makes `controller` the refresh port too (beside its InstallAsPort).
    static void Install(Popup::PopupController& controller);

private:
    Popup::PopupController* controller_;
};

}  // namespace Game::Navigation::Common

/*
 * Reaches the drawer through the popup controller port: opening starts the show and returns
 * without waiting, while refreshing waits for the popup and then refreshes it through its base
 * class.
 */
#include "meta_ui/home/campaign/drawer_operations.h"

#include <memory>
#include <utility>

#include "navigation/empty.h"
#include "navigation/popup/base_popup.h"
#include "platform/tasks/detached.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Home {
namespace {

using Popups = GameSystem::Port<GameSystem::IPopupController>;

}  // namespace

void DrawerOperations::OpenPopup(platform::CancellationToken token) {
    platform::StartLoggingFailures([token = std::move(token)] {
        return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::Drawer,
                                            Quendar::Navigation::Empty::Instance(), token);
    });
}

platform::Task<> DrawerOperations::RefreshPopupAsync(platform::CancellationToken token) {
    std::shared_ptr<GameSystem::IPopupView> popup =
        co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::Drawer, token);
    // A null popup or one not built on BasePopup gives a null cast, and the task completes without
    // a refresh.
    if (auto* drawer = dynamic_cast<Navigation::Popup::BasePopup*>(popup.get()))
        co_await drawer->RefreshAsync(nullptr, token);
}

}  // namespace Game::MetaUI::Home

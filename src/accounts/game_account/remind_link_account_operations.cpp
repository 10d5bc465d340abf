/*
 * Shows a guest a confirm dialog, waits for the button pressed and opens the manage-account popup
 * after a yes. The button actions and the waiting coroutine meet in one completion source.
 */
#include "accounts/game_account/remind_link_account_operations.h"

#include <memory>
#include <optional>
#include <string>

#include "accounts/game_account/accounts_api.h"
#include "platform/tasks/completion_source.h"
#include "run/mode/ports/common_popup.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::RetentionLayer::Accounts::Operations {

platform::Task<> RemindLinkAccountOperations::RemindLinkAccountAsync(platform::CancellationToken token) {
    using GameSystem::ManageAccountPopupState;
    using GameSystem::PopupIndex;
    // Ends here both for a linked player and when no game session is held.
    if (!API::IsGuessAccount()) co_return;
    auto& popups = GameSystem::Port<GameSystem::IPopupController>::Get();
    // Captured by value in both actions; the first answer counts, as TrySetResult leaves a
    // completed source as it is.
    platform::CompletionSource<bool> answered;  // true: "#yes"
    const CommonPopup::Action yes([answered]() mutable { answered.TrySetResult(true); });
    const CommonPopup::Action closed([answered]() mutable {
        // The action is a plain callback and cannot await, so the hiding is started and left to
        // run by itself.
        GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::Common, {}).Forget();
        answered.TrySetResult(false);
    });
    auto state = std::make_shared<CommonPopup::State>("#confirm", "#remind_to_link_account", std::nullopt,
                                                      CommonPopup::ButtonState{"#yes", yes},
                                                      CommonPopup::ButtonState{std::string(), closed});
    co_await popups.ShowPopupAsync(PopupIndex::Common, state, token);
    // Showing the popup does not bring the answer; without this wait the second popup would not
    // know what was pressed.
    const bool accepted = co_await answered.GetTask();
    if (!accepted) co_return;
    auto manage = std::make_shared<ManageAccountPopupState>(ManageAccountPopupState::ContentType::Login,
                                                            ManageAccountPopupState::ContentType::All);
    co_await popups.ShowPopupAsync(PopupIndex::ManageAccount, manage, token);
}

}  // namespace Game::RetentionLayer::Accounts::Operations

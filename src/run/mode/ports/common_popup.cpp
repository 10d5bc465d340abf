/*
 * Gives the dialog state a text form and lets tests find and click the last dialog shown.
 * ClickLast takes its dialog from LastShown and hides it through the same controller.
 */
#include "run/mode/ports/common_popup.h"

namespace Game {

namespace {
// Tells a missing button, "null", from a button without an action, "OnClick = null".
std::string ButtonText(const std::optional<CommonPopup::ButtonState>& button) {
    if (!button) return "null";
    return "ButtonState { ButtonTitle = " + button->ButtonTitle +
           ", OnClick = " + (button->OnClick ? "set" : "null") + " }";
}
}  // namespace

std::string CommonPopup::State::ToString() const {
    return "State { Title = " + Title + ", Description = " + Description +
           ", RejectState = " + ButtonText(RejectState) + ", AcceptState = " + ButtonText(AcceptState) +
           ", CloseState = " + ButtonText(CloseState) + " }";
}

std::shared_ptr<CommonPopup::State> CommonPopup::LastShown(
    const GameSystem::RecordingPopupController& popups) {
    for (auto it = popups.shown.rbegin(); it != popups.shown.rend(); ++it) {
        // The newest Common entry decides: if its state has another type the result is null, and
        // older entries are not tried.
        if (it->index == GameSystem::PopupIndex::Common) return std::dynamic_pointer_cast<State>(it->state);
    }
    return nullptr;
}

bool CommonPopup::ClickLast(GameSystem::RecordingPopupController& popups, Click click) {
    auto state = LastShown(popups);
    if (!state) return false;
    auto hide = [&popups] {
        auto hidden = popups.HidePopupAsync(GameSystem::PopupIndex::Common, {});
        hidden.MarkObserved();
    };
    if (click == Click::Close) {
        // A close action replaces the hiding.
        if (state->CloseState && state->CloseState->OnClick) {
            state->CloseState->OnClick();
        } else {
            hide();
        }
        return true;
    }
    const auto& button = click == Click::Reject ? state->RejectState : state->AcceptState;
    // Checked before hiding, so a missing button leaves the dialog open.
    if (!button) return false;
    hide();
    // A button without an action still hides the dialog and counts as clicked.
    if (button->OnClick) button->OnClick();
    return true;
}

}  // namespace Game

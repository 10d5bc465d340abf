/*
 * Runs a question dialog with reject, accept and close buttons and queues other questions asked
 * while it is open. SetupAsync copies the state and fills the text and buttons from it; ShowAsync
 * measures them, so it has to come afterwards. RefreshAsync queues a different question, and
 * HideAsync opens the next one when the hide animation is over. The click handlers work from the
 * copied state, not from the caller's object.
 */
#include "navigation/common/common_popup.h"

#include <algorithm>

#include "navigation/common/popup_tweening.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Navigation::Common {

platform::Task<Quendar::Core::Result<>> CommonPopup::InitializeAsync(platform::CancellationToken token) {
    if (settings.btnHide) {
        // Removed first, so that initializing again does not leave two listeners and run the close
        // handler twice per click.
        settings.btnHide->onClick.RemoveListener(this);
        settings.btnHide->onClick.AddListener(this, [this] { OnClickClose(); });
    }
    if (settings.btnReject) settings.btnReject->SetAction(this, [this] { OnClickReject(); });
    if (settings.btnAccept) settings.btnAccept->SetAction(this, [this] { OnClickAccept(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

// A button without a state is hidden and keeps its old title, which is set again before the button
// is next shown.
void CommonPopup::Apply(const std::optional<Game::CommonPopup::ButtonState>& state,
                        Widgets::ButtonGeneral* button) {
    if (!button) return;
    if (state) button->SetTitle(state->ButtonTitle);
    button->gameObject().SetActive(state.has_value());
}

platform::Task<> CommonPopup::SetupAsync(std::shared_ptr<Popup::IPopupState> state,
                                         platform::CancellationToken) {
    if (settings.popupTweening) settings.popupTweening->Setup();
    // A null state or one of another type gives a default State, so nothing of the previous
    // question stays behind.
    if (auto* given = dynamic_cast<State*>(state.get()))
        _popupState = *given;
    else
        _popupState = State();
    if (settings.textDescription) settings.textDescription->SetText(_popupState.Description);
    Apply(_popupState.RejectState, settings.btnReject);
    Apply(_popupState.AcceptState, settings.btnAccept);
    co_return;
}

platform::Task<> CommonPopup::RefreshAsync(std::shared_ptr<Popup::IPopupState> state,
                                           platform::CancellationToken) {
    // The same question again only refreshes (there is nothing to refresh); another one waits for
    // this one to close, so that its caller gets its answer.
    auto* given = dynamic_cast<State*>(state.get());
    if (!given || *given == _popupState) co_return;
    // Compared by value, not by pointer: with A open, asking B, B and C leaves B and C waiting.
    for (const auto& queued : _queue)
        if (*queued == *given) co_return;
    // The queue holds its own copy, so a caller that changes its state later does not change the
    // waiting question.
    _queue.push_back(std::make_shared<State>(*given));
}

platform::Task<> CommonPopup::ShowAsync(platform::CancellationToken token) {
    if (auto* content = settings.rectContent) {
        float height = settings.textDescription ? settings.textDescription->preferredHeight() : 0;
        // Reads the buttons' own switches, which Apply has set. The height for buttons is added
        // once, whether one or both are shown; with neither, the content is as high as its text.
        const bool withButtons = (settings.btnReject && settings.btnReject->gameObject().activeSelf()) ||
                                 (settings.btnAccept && settings.btnAccept->gameObject().activeSelf());
        if (withButtons) height += kButtonsHeight;
        content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
        content->SetAnchoredPosition({0, 0});
    }
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
}

platform::Task<> CommonPopup::HideAsync(platform::CancellationToken token) {
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
    OpenNext();
}

void CommonPopup::OpenNext() {
    if (_queue.empty() || !Popup::PopupController::IsExist()) return;
    auto* controller = Popup::PopupController::Instance();
    const auto stacked = controller->StackedIndices();
    // Reopened meanwhile (from a button's callback): the waiting ones stay queued behind it.
    if (std::find(stacked.begin(), stacked.end(), Popup::PopupIndex::Common) != stacked.end()) return;
    // Taken off the queue before it is shown, so a later hide cannot open the same question again;
    // the local pointer keeps the state alive for the call.
    auto next = _queue.front();
    _queue.pop_front();
    // Not awaited: this hide can finish without waiting for the next dialog, and a failure to open
    // it goes to the log.
    platform::LogFailures(controller->ShowPopupAsync(Popup::PopupIndex::Common, next, {})).Forget();
}

void CommonPopup::OnClickReject() {
    // Closing comes before the callback, because the callback may open the dialog again and a
    // later Close would then hit the new question.
    Close();
    if (_popupState.RejectState && _popupState.RejectState->OnClick) {
        // A copy: the callback may open the dialog again and replace the state.
        auto action = _popupState.RejectState->OnClick;
        action();
    }
}

void CommonPopup::OnClickAccept() {
    Close();
    if (_popupState.AcceptState && _popupState.AcceptState->OnClick) {
        auto action = _popupState.AcceptState->OnClick;
        action();
    }
}

void CommonPopup::OnClickClose() {
    // A close callback replaces the default closing: Close is not called after it, so the dialog
    // stays open unless the callback closes it.
    if (_popupState.CloseState && _popupState.CloseState->OnClick) {
        auto action = _popupState.CloseState->OnClick;
        action();
        return;
    }
    Close();
}

std::shared_ptr<platform::Component> CommonPopup::Clone() const {
    // Only the settings are copied; the clone starts with no question and an empty queue, and its
    // buttons are bound by its own InitializeAsync.
    auto copy = std::make_shared<CommonPopup>();
    copy->settings = settings;
    return copy;
}

void CommonPopup::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.textDescription = map.MapComponent(settings.textDescription);
    settings.btnReject = map.MapComponent(settings.btnReject);
    settings.btnAccept = map.MapComponent(settings.btnAccept);
    settings.btnHide = map.MapComponent(settings.btnHide);
}

}  // namespace Game::Navigation::Common

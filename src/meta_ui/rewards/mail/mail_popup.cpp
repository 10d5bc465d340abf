/*
 * Shows the mail list with its delete-all and claim-all buttons. Setup and refresh both go through
 * Fill, which checks and stores the state and updates the empty notice and the buttons, and then
 * pass a copy of the rows to the list container. Clicks call the delegates carried in the state,
 * so the popup holds no mailbox logic. Most waits use a token that is cancelled by the caller or
 * by the popup's destruction, whichever comes first.
 */
#include "meta_ui/rewards/mail/mail_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/mail/container_mail_element.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "widgets/button_general.h"

namespace Game::Frontend::UI::Popup {

platform::Task<Quendar::Core::Result<>> MailPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    buttonDeleteAll->SetAction(this, [this] { OnClickDeleteAll(); });
    buttonClaimAll->SetAction(this, [this] { OnClickClaimAll(); });
    UIUtils::Inject(*buttonBack, this, [this] { Close(); });
    UIUtils::Inject(*buttonHide, this, [this] { Close(); });
    // The linked source is a local of the coroutine and so lives until the await below has
    // finished. The base call gets the caller's own token instead.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    (void)co_await containerMailElement->InitializeAsync(linked.Token());
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

// Must run before the rows are read, since it is what sets _state. A null state or one of another
// type throws and leaves the previous state and widgets as they were.
void MailPopup::Fill(std::shared_ptr<Navigation::Popup::IPopupState> state) {
    auto* typed = dynamic_cast<State*>(state.get());
    if (!typed)
        platform::Throw(platform::ExceptionKind::InvalidCast,
                        "The mail popup's state is not a MailPopupState");
    _state = *typed;
    if (platform::IsAlive(goEmpty)) goEmpty->SetActive(_state->itemStates.empty());
    SetupButton();
}

platform::Task<> MailPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                       platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    popupTweening->Setup();
    Fill(std::move(state));
    // Named, not a temporary inside the awaited call: the list keeps the rows it is handed.
    ContainerMailElementState rows;
    // Copied, because the container takes over the rows while the popup keeps its state for the
    // buttons.
    rows.itemStates = _state->itemStates;
    co_await containerMailElement->SetupAsync(std::move(rows), linked.Token());
}

// Replaces the contents in place: unlike SetupAsync it leaves the tweening alone and calls the
// container's refresh instead of its setup. It can therefore run on a popup that is already open.
platform::Task<> MailPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                         platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    Fill(std::move(state));
    ContainerMailElementState rows;
    rows.itemStates = _state->itemStates;
    co_await containerMailElement->RefreshAsync(std::move(rows), linked.Token());
}

platform::Task<> MailPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await popupTweening->Show(linked.Token());
}

platform::Task<> MailPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The motion is awaited first, so the base does its hiding after the popup has finished moving
    // out.
    co_await popupTweening->Hide(linked.Token());
    co_await BasePopup::HideAsync(linked.Token());
}

// The flags are inverted: a button turns gray when there is nothing to delete or claim. This sets
// the look alone; the click handlers do not test the flags, and the operations answer an empty
// case with a toast.
void MailPopup::SetupButton() {
    if (!_state) return;
    buttonDeleteAll->SetGrayscale(!_state->hasDeletableMail);
    buttonClaimAll->SetGrayscale(!_state->hasUnreadRewardMail);
}

void MailPopup::OnClickDeleteAll() {
    // Before the first Fill there is no state and thus no delegate to call, so the click is
    // ignored.
    if (_state) _state->onDeleteAll();
}

void MailPopup::OnClickClaimAll() {
    if (_state) _state->onClaimAll();
}

// Copies the widget pointers but not the state, nor the button actions, which InitializeAsync
// binds to one particular popup.
std::shared_ptr<platform::Component> MailPopup::Clone() const {
    auto copy = std::make_shared<MailPopup>();
    copy->popupTweening = popupTweening;
    copy->goEmpty = goEmpty;
    copy->containerMailElement = containerMailElement;
    copy->buttonDeleteAll = buttonDeleteAll;
    copy->buttonClaimAll = buttonClaimAll;
    copy->buttonBack = buttonBack;
    copy->buttonHide = buttonHide;
    return copy;
}

// Points the clone at its own widgets. A field copied in Clone but forgotten here would keep
// driving the original popup's widget.
void MailPopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    goEmpty = map.Map(goEmpty);
    containerMailElement = map.MapComponent(containerMailElement);
    buttonDeleteAll = map.MapComponent(buttonDeleteAll);
    buttonClaimAll = map.MapComponent(buttonClaimAll);
    buttonBack = map.MapComponent(buttonBack);
    buttonHide = map.MapComponent(buttonHide);
}

}  // namespace Game::Frontend::UI::Popup

/*
 * Runs the popup in which a player types a code and sends it to the service carried by the opening
 * state. InitializeAsync wires the buttons, SetupAsync takes the state and prepares the tween, and
 * ShowAsync fits the panel to its title before animating it in. Sending passes the typed text on
 * unchanged and leaves the popup open as far as this class is concerned.
 */
#include "meta_ui/home/settings/redeem_code_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Home::HomeSettings {

platform::Task<Quendar::Core::Result<>> RedeemCodePopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    UIUtils::Inject(*buttonCancel, this, [this] { Close(); });
    UIUtils::Inject(*buttonHide, this, [this] { Close(); });
    UIUtils::Inject(*buttonSend, this, [this] { OnClickSend(); });
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> RedeemCodePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                             platform::CancellationToken) {
    // A null state and a state of another type both leave _state null and end in the exception
    // below.
    _state = std::dynamic_pointer_cast<RetentionLayer::Support::RedeemCodePopup::State>(state);
    if (!_state)
        platform::Throw(platform::ExceptionKind::InvalidCast, "RedeemCode needs a RedeemCodePopup::State");
    popupTweening->Setup();
    co_return;
}

platform::Task<> RedeemCodePopup::ShowAsync(platform::CancellationToken token) {
    // The panel is the title's preferred height plus a fixed amount, so a title that needs more
    // lines makes it taller. It is measured at each showing, before the tween starts.
    rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                           textTitle->preferredHeight() + kPanelOverTitle);
    // Cancels the opening when the caller gives up or the popup is destroyed.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> RedeemCodePopup::HideAsync(platform::CancellationToken token) {
    // The tween finishes before the base class hides the popup, so the closing animation can be
    // seen.
    co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

void RedeemCodePopup::OnClickSend() {
    // Without a state or a service the press is ignored. The text isn't trimmed or checked here,
    // so an empty field is sent too.
    if (_state && _state->service) _state->service->RedeemCode(inputField->text());
}

// The state stays behind, so a clone can't send anything before its own SetupAsync.
std::shared_ptr<platform::Component> RedeemCodePopup::Clone() const {
    auto copy = std::make_shared<RedeemCodePopup>();
    copy->popupTweening = popupTweening;
    copy->rectContent = rectContent;
    copy->textTitle = textTitle;
    copy->inputField = inputField;
    copy->buttonCancel = buttonCancel;
    copy->buttonHide = buttonHide;
    copy->buttonSend = buttonSend;
    return copy;
}

void RedeemCodePopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    // The rectangle is mapped by way of its game object, which can't be asked for on a null
    // pointer.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    textTitle = map.MapComponent(textTitle);
    inputField = map.MapComponent(inputField);
    buttonCancel = map.MapComponent(buttonCancel);
    buttonHide = map.MapComponent(buttonHide);
    buttonSend = map.MapComponent(buttonSend);
}

}  // namespace Game::MetaUI::Home::HomeSettings

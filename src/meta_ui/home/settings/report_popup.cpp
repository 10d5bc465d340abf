/*
 * Runs the report form from binding to send. InitializeAsync ties the buttons and toggles to
 * handlers, SetupAsync stores the state of this opening and puts the kind back to the first
 * toggle, and ShowAsync lays the fields out before the tween plays. The toggles feed one
 * remembered kind through OnChangeType, and a send reads that kind and both text fields at the
 * moment of the tap. The service comes from the stored state, so SetupAsync has to run before a
 * send can reach it.
 */
#include "meta_ui/home/settings/report_popup.h"

#include <utility>

#include "accounts/support/support_services.h"
#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::MetaUI::Home::HomeSettings {

using RetentionLayer::Support::ReportType;

std::shared_ptr<platform::Component> ReportToggle::Clone() const {
    // The copy starts with no kind and no listeners of its own; the popup that owns it supplies
    // both in InitializeAsync.
    auto copy = std::make_shared<ReportToggle>();
    copy->toggle = toggle;
    return copy;
}

platform::Task<Quendar::Core::Result<>> ReportPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    UIUtils::Inject(*buttonCancel, this, [this] { Close(); });
    UIUtils::Inject(*buttonHide, this, [this] { Close(); });
    UIUtils::Inject(*buttonSend, this, [this] { OnClickSend(); });
    for (size_t i = 0; i < toggles.size(); ++i) {
        ReportToggle* toggle = toggles[i];
        // The position in the list decides the kind: the toggle at index 1 reports the ReportType
        // whose value is 1, so reordering the list changes what is sent.
        toggle->Initialize(static_cast<ReportType>(i));
        // Removing first keeps one listener per toggle when the popup is initialized again.
        toggle->onValueChanged.RemoveListener(this);
        toggle->onValueChanged.AddListener(this,
                                           [this](ReportType type, bool isOn) { OnChangeType(type, isOn); });
    }
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> ReportPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                         platform::CancellationToken) {
    // A null state and a state of another type both give null here and end in the throw, before
    // the tween or the toggles are touched.
    _state = std::dynamic_pointer_cast<GameSystem::ReportPopupState>(state);
    if (!_state) platform::Throw(platform::ExceptionKind::InvalidCast, "Report needs a ReportPopupState");
    popupTweening->Setup();
    // Every opening starts on a bug report; what was typed stays. The popup is still hidden here,
    // so its toggle group cannot turn the other kinds off: they are turned off by hand.
    for (size_t i = 1; i < toggles.size(); ++i) toggles[i]->SetOn(false, false);
    // The guard matters because front() on an empty vector is undefined; without toggles the kind
    // keeps its last value.
    if (!toggles.empty()) toggles.front()->SetOn(true, true);
    co_return;
}

// Works downwards from the top of the content, so offsets are negative. With an e-mail label of
// 40, its field 60, a description label of 30 and a content of 500, the e-mail field lands at -40,
// the description label at -100 and its field at -130 with a size of 370. Label heights come from
// the current text, so a longer translation moves everything below it.
void ReportPopup::LayoutFields() {
    auto* emailField = platform::AsRect(&inputFieldEmail->gameObject());
    auto* descriptionLabel = platform::AsRect(&textDescription->gameObject());
    auto* descriptionField = platform::AsRect(&inputFieldDescription->gameObject());
    const float emailLabelHeight = textEmail->preferredHeight();
    const float emailFieldHeight = emailField->rect().height;
    emailField->SetAnchoredPosition({0, -emailLabelHeight});
    descriptionLabel->SetAnchoredPosition({0, -(emailLabelHeight + emailFieldHeight)});
    const float top = emailLabelHeight + textDescription->preferredHeight() + emailFieldHeight;
    descriptionField->SetAnchoredPosition({0, -top});
    descriptionField->SetSizeDelta({descriptionField->sizeDelta().x, rectContent->rect().height - top});
}

platform::Task<> ReportPopup::ShowAsync(platform::CancellationToken token) {
    // The layout comes before the tween so that the fields are in place when the panel starts to
    // appear.
    LayoutFields();
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> ReportPopup::HideAsync(platform::CancellationToken token) {
    // The tween is awaited first, so the base class's part of hiding begins only after the
    // animation.
    co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

void ReportPopup::OnChangeType(ReportType type, bool isOn) {
    // Switching kinds can report one toggle going off and another going on. Ignoring the off
    // leaves the same kind whichever arrives first.
    if (isOn) _currentType = type;
}

void ReportPopup::OnClickSend() {
    // SendReport is called on the concrete service, hence the cast from the pointer in the state.
    // No state, an empty pointer and another implementation all end in the warning below.
    auto* service =
        _state ? dynamic_cast<RetentionLayer::Support::ReportService*>(_state->reportService.get()) : nullptr;
    if (!service) {
        platform::Console::Warning("Report: opened without a report service; nothing sent");
        return;
    }
    service->SendReport(_currentType, inputFieldEmail->text(), inputFieldDescription->text());
}

std::shared_ptr<platform::Component> ReportPopup::Clone() const {
    // The copied pointers still name the source's widgets until RemapReferences runs. The state
    // and the chosen kind are not carried over.
    auto copy = std::make_shared<ReportPopup>();
    copy->popupTweening = popupTweening;
    copy->toggles = toggles;
    copy->rectContent = rectContent;
    copy->textEmail = textEmail;
    copy->textDescription = textDescription;
    copy->inputFieldEmail = inputFieldEmail;
    copy->inputFieldDescription = inputFieldDescription;
    copy->buttonCancel = buttonCancel;
    copy->buttonHide = buttonHide;
    copy->buttonSend = buttonSend;
    return copy;
}

void ReportPopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    // Bound by reference, so the vector's own entries are replaced and their order, which decides
    // the kinds, stays.
    for (auto*& toggle : toggles) toggle = map.MapComponent(toggle);
    // Mapped through its game object, which means dereferencing it, so null has to be ruled out
    // first.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    textEmail = map.MapComponent(textEmail);
    textDescription = map.MapComponent(textDescription);
    inputFieldEmail = map.MapComponent(inputFieldEmail);
    inputFieldDescription = map.MapComponent(inputFieldDescription);
    buttonCancel = map.MapComponent(buttonCancel);
    buttonHide = map.MapComponent(buttonHide);
    buttonSend = map.MapComponent(buttonSend);
}

}  // namespace Game::MetaUI::Home::HomeSettings

/*
 * Fills the popup that asks for consent to a quick claim and passes the answer to a callback.
 * InitializeAsync binds the buttons, SetupAsync installs the state and texts of an opening, and a
 * click on confirm uses whatever _state holds at that moment. Cancel and hide just close, without
 * running the callback.
 */
#include "meta_ui/rewards/campaign/confirm_quick_claim_popup.h"

#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "navigation/common/popup_tweening.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::Popup {
namespace {

using KitUIUtils = Quendar::Core::Utils::UIUtils;

// Replaces the first occurrence only and returns the text unchanged when the token is absent.
// Chained calls search earlier insertions too, so a value must not contain a later token.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    const auto at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace

std::string ConfirmQuickClaimPopup::SpendText(const Resource& price, int32_t hours) {
    std::string text = DESCRIPTION_FORMAT;
    // For an amount of 15 and 8 hours, {0} becomes a coloured 15, {1} the icon and {2} a plain 8.
    // Only the amount of the price is used.
    text = Replace(std::move(text), "{0}", KitUIUtils::WithColor(std::to_string(price.amount), "#00FFFF"));
    // The energy icon whatever the price is paid in.
    text = Replace(std::move(text), "{1}", ::Game::Widgets::UIUtils::GetEconomyIcon("Energy"));
    return Replace(std::move(text), "{2}", std::to_string(hours));
}

std::string ConfirmQuickClaimPopup::AttemptText(int32_t attemptsLeft) {
    // Availability is a yes or no: 3 attempts take the colour stored under true, 0 or a negative
    // count the one under false.
    const std::string& colour =
        ::Game::Widgets::ColorUtils::HexColorTextByAvailability().at(attemptsLeft > 0);
    return Replace(ATTEMPT_FORMAT, "{0}", KitUIUtils::WithColor(std::to_string(attemptsLeft), colour));
}

platform::Task<Quendar::Core::Result<>> ConfirmQuickClaimPopup::InitializeAsync(
    platform::CancellationToken token) {
    if (settings.btnConfirm) KitUIUtils::Inject(*settings.btnConfirm, this, [this] { OnClickConfirm(); });
    if (settings.btnCancel) KitUIUtils::Inject(*settings.btnCancel, this, [this] { Close(); });
    if (settings.btnHide) KitUIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> ConfirmQuickClaimPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                    platform::CancellationToken) {
    auto& own = StateAs<State>(state);
    // The aliasing constructor shares ownership with the incoming pointer while pointing at the
    // concrete State, so no second owner count arises and own stays valid as long as _state is
    // held.
    _state = std::shared_ptr<State>(state, &own);
    // Every opening starts unticked, its listeners told.
    if (settings.toggle) settings.toggle->ForceSet(false, true);
    if (settings.popupTweening) settings.popupTweening->Setup();
    if (settings.textSpend) settings.textSpend->SetText(SpendText(own.resource, own.hoursAmount));
    if (settings.textAttempt) settings.textAttempt->SetText(AttemptText(own.attemptsLeft));
    co_return;
}

platform::Task<> ConfirmQuickClaimPopup::ShowAsync(platform::CancellationToken token) {
    // The base step waits for the motion to finish, and an exception from the motion skips it.
    // Without a tweening component the base step runs alone.
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> ConfirmQuickClaimPopup::HideAsync(platform::CancellationToken token) {
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

void ConfirmQuickClaimPopup::OnClickConfirm() {
    // The toggle is read before Close, while the popup is still open; a missing toggle counts as
    // unticked.
    const bool isRemind = settings.toggle && settings.toggle->isOn();
    // Kept: the claim may open this popup again, which replaces the state.
    auto state = _state;
    Close();
    if (state) state->Confirm(isRemind);
}

std::shared_ptr<platform::Component> ConfirmQuickClaimPopup::Clone() const {
    auto copy = std::make_shared<ConfirmQuickClaimPopup>();
    // The state is not copied: until its own SetupAsync, confirming on the clone closes it and
    // answers nothing.
    copy->settings = settings;
    return copy;
}

void ConfirmQuickClaimPopup::RemapReferences(const platform::CloneMap& map) {
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.textSpend = map.MapComponent(settings.textSpend);
    settings.textAttempt = map.MapComponent(settings.textAttempt);
    settings.btnCancel = map.MapComponent(settings.btnCancel);
    settings.btnConfirm = map.MapComponent(settings.btnConfirm);
    settings.btnHide = map.MapComponent(settings.btnHide);
    settings.toggle = map.MapComponent(settings.toggle);
}

}  // namespace Game::Frontend::UI::Popup

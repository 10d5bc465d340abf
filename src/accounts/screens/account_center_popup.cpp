/*
 * Shows an account center State on the popup's buttons, areas and body height. InitializeAsync
 * wires the presses, after which SetupAsync resets the motion and hands the state to LayOutAsync;
 * RefreshAsync goes to LayOutAsync directly, so an already shown popup keeps its motion where it
 * is. LayOutAsync stores the state in _state, and the delete button reads its action from there
 * when pressed. ShowAsync and HideAsync let the tweening finish before the base popup's own step.
 */
#include "accounts/screens/account_center_popup.h"

#include <utility>
#include <vector>

#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace Game::Accounts::Screens {

platform::Task<Quendar::Core::Result<>> AccountCenterPopup::InitializeAsync(
    platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    // Cancelled by the caller or by the popup's destruction, whichever comes first. The source is
    // a local of the coroutine, so it lives until the awaits below are over.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    UIUtils::Inject(*btnClose, this, [this] { Close(); });
    UIUtils::Inject(*btnHide, this, [this] { Close(); });
    UIUtils::Inject(*btnDelete, this, [this] { OnClickDeleteAccount(); });
    std::vector<platform::Task<Quendar::Core::Result<>>> buttons;
    // The guest button is initialised with the others although LayOutAsync never sets it up. The
    // buttons' results are dropped; only the base popup's result reaches the caller.
    for (ButtonSignIn* b : {btnQuendar, btnGoogle, btnApple, btnGuest})
        buttons.push_back(b->InitializeAsync(linked.Token()));
    (void)co_await platform::WhenAll(std::move(buttons));
    co_return co_await BasePopup::InitializeAsync(linked.Token());
}

platform::Task<> AccountCenterPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                platform::CancellationToken token) {
    if (popupTweening) popupTweening->Setup();
    co_await LayOutAsync(std::move(state), std::move(token));
}

platform::Task<> AccountCenterPopup::LayOutAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                 platform::CancellationToken token) {
    auto center = std::dynamic_pointer_cast<State>(state);
    // Checked before _state is replaced, so a refused state leaves the previous one, and the
    // layout made from it, in place.
    if (!center || !center->signInStates)
        platform::Throw(platform::ExceptionKind::Argument,
                        "AccountCenterPopup needs an AccountCenterPopup::State with its sign-in states");
    _state = std::move(center);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});

    // Starts from the full height on each layout, so repeated refreshes do not add up. With areas
    // of 200 and 300 both hidden, the body would be 1192 - 200 - 300 = 692.
    float height = FULL_RECT_SIZE;
    if (_state->isSignInPopup) {
        rectDeleteAccount->gameObject().SetActive(true);
    } else {
        height -= rectDeleteAccount->rect().height;
        rectDeleteAccount->gameObject().SetActive(false);
    }

    std::vector<platform::Task<>> setups;
    const std::pair<SignInType, ButtonSignIn*> buttons[] = {
        {SignInType::Quendar, btnQuendar}, {SignInType::Google, btnGoogle}, {SignInType::Apple, btnApple}};
    for (const auto& [type, button] : buttons) {
        // A type missing from the map hides its button and skips its SetupAsync, so the button
        // keeps the content of its last set-up until it is shown again.
        auto entry = _state->signInStates->find(type);
        const bool shown = entry != _state->signInStates->end();
        button->gameObject().SetActive(shown);
        if (shown) setups.push_back(button->SetupAsync(entry->second, linked.Token()));
    }

    // Reads the flags the loop has just set, so it has to come after it. Quendar does not count
    // here: the area stays only for Google or Apple.
    const bool linkShown = btnGoogle->gameObject().activeSelf() || btnApple->gameObject().activeSelf();
    rectLinkAccount->gameObject().SetActive(linkShown);
    if (!linkShown) height -= rectLinkAccount->rect().height;
    content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);

    // Areas and height are already final here; only the buttons' own set-ups are still awaited.
    co_await platform::WhenAll(std::move(setups));
}

// The shown popup is laid out again where it stands; only an opening starts its motion over.
platform::Task<> AccountCenterPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    return LayOutAsync(std::move(state), std::move(token));
}

platform::Task<> AccountCenterPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (popupTweening) co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> AccountCenterPopup::HideAsync(platform::CancellationToken token) {
    if (popupTweening) co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

void AccountCenterPopup::OnClickDeleteAccount() {
    // The action is a pointer to a callable, so both the pointer and what it holds are tested. A
    // press before the first set-up finds no _state and does nothing.
    if (_state && _state->onClickDeleteAccount && *_state->onClickDeleteAccount)
        (*_state->onClickDeleteAccount)();
}

std::shared_ptr<platform::Component> AccountCenterPopup::Clone() const {
    // The copied pointers still lead to the original's objects until RemapReferences runs. _state
    // is left out, so a clone needs its own set-up.
    auto copy = std::make_shared<AccountCenterPopup>();
    copy->popupTweening = popupTweening;
    copy->content = content;
    copy->rectLinkAccount = rectLinkAccount;
    copy->rectDeleteAccount = rectDeleteAccount;
    copy->btnQuendar = btnQuendar;
    copy->btnGoogle = btnGoogle;
    copy->btnApple = btnApple;
    copy->btnGuest = btnGuest;
    copy->btnDelete = btnDelete;
    copy->btnClose = btnClose;
    copy->btnHide = btnHide;
    return copy;
}

void AccountCenterPopup::RemapReferences(const platform::CloneMap& map) {
    // A rect is looked up through its game object and turned back into a rect; a null one stays
    // null.
    auto rect = [&](platform::RectTransform* r) {
        return r ? platform::AsRect(map.Map(&r->gameObject())) : nullptr;
    };
    popupTweening = map.MapComponent(popupTweening);
    content = rect(content);
    rectLinkAccount = rect(rectLinkAccount);
    rectDeleteAccount = rect(rectDeleteAccount);
    btnQuendar = map.MapComponent(btnQuendar);
    btnGoogle = map.MapComponent(btnGoogle);
    btnApple = map.MapComponent(btnApple);
    btnGuest = map.MapComponent(btnGuest);
    btnDelete = map.MapComponent(btnDelete);
    btnClose = map.MapComponent(btnClose);
    btnHide = map.MapComponent(btnHide);
}

}  // namespace Game::Accounts::Screens

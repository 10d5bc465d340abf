/*
 * Shows one provider's sign-in state on a button and runs that state's action on a press.
 * InitializeAsync binds the press to OnClickSignIn, which reads the state SetupAsync stored last,
 * so a new state changes the action without another binding.
 */
#include "accounts/screens/button_sign_in.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/ui_utils.h"

namespace Game::Accounts::Screens {

platform::Task<Quendar::Core::Result<>> ButtonSignIn::InitializeAsync(platform::CancellationToken) {
    Quendar::Core::Utils::UIUtils::Inject(*button, this, [this] { OnClickSignIn(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> ButtonSignIn::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    text->SetText(Widgets::UIUtils::FormattedSignInButtonText(_state.signInType, _state.isSignedIn));
    goTick->SetActive(_state.isSignedIn);
    goDark->SetActive(!_state.isEnabled);
    button->SetInteractable(_state.isEnabled);
    co_return;
}

void ButtonSignIn::OnClickSignIn() {
    // Both the shared pointer and the function it holds may be empty; either way the press does
    // nothing.
    if (_state.onClick && *_state.onClick) (*_state.onClick)();
}

// Copies references and state but binds no press; the copy needs InitializeAsync for that.
std::shared_ptr<platform::Component> ButtonSignIn::Clone() const {
    auto copy = std::make_shared<ButtonSignIn>();
    copy->button = button;
    copy->text = text;
    copy->goTick = goTick;
    copy->goDark = goDark;
    copy->_state = _state;
    return copy;
}

void ButtonSignIn::RemapReferences(const platform::CloneMap& map) {
    button = map.MapComponent(button);
    text = map.MapComponent(text);
    goTick = map.Map(goTick);
    goDark = map.Map(goDark);
}

}  // namespace Game::Accounts::Screens

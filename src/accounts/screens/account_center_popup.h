#pragma once

#include <map>
#include <memory>

#include "accounts/screens/button_sign_in.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Accounts::Screens {

// How the game account is signed in (AccountCenter): one button per sign-in type with a tick for
// a linked one, an area for linking further types and an area with the delete-account button.
// Everything shown comes from the state of the last set-up; the body's height follows the areas
// shown.
class AccountCenterPopup final : public Navigation::Popup::BasePopup {
public:
    using SignInStates = std::map<SignInType, ButtonSignIn::State>;

    struct State : GameSystem::IPopupState {
        State(bool isSignInPopup, std::shared_ptr<const SignInStates> signInStates,
              ButtonSignIn::Action onClickDeleteAccount)
            : isSignInPopup(isSignInPopup),
              signInStates(std::move(signInStates)),
              onClickDeleteAccount(std::move(onClickDeleteAccount)) {}

        // Shows the delete-account area.
        bool isSignInPopup = false;
        // A type without an entry has its button hidden; never null in a built state.
        std::shared_ptr<const SignInStates> signInStates;
        ButtonSignIn::Action onClickDeleteAccount;

        // The map and the action compare by identity.
        friend bool operator==(const State& a, const State& b) noexcept {
            return a.isSignInPopup == b.isSignInPopup && a.signInStates == b.signInStates &&
                   a.onClickDeleteAccount == b.onClickDeleteAccount;
        }
    };

    // The body's height with every area shown.
    static constexpr float FULL_RECT_SIZE = 1192.0f;

    Navigation::Common::PopupTweening* popupTweening = nullptr;
    platform::RectTransform* content = nullptr;
    platform::RectTransform* rectLinkAccount = nullptr;
    platform::RectTransform* rectDeleteAccount = nullptr;
    ButtonSignIn* btnQuendar = nullptr;
    ButtonSignIn* btnGoogle = nullptr;
    ButtonSignIn* btnApple = nullptr;
    // Initialised, never given a state: its press does nothing.
    ButtonSignIn* btnGuest = nullptr;
    platform::Button* btnDelete = nullptr;
    platform::Button* btnClose = nullptr;
    platform::Button* btnHide = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::AccountCenter;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // Needs a State; anything else is an argument error.
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickDeleteAccount();

    const std::shared_ptr<State>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // The state's buttons and areas and the body's height, without touching the motion.
    platform::Task<> LayOutAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                 platform::CancellationToken token);

    std::shared_ptr<State> _state;
};

}  // namespace Game::Accounts::Screens

#pragma once

#include <memory>

#include "navigation/view/base_view.h"
#include "platform/event.h"
#include "run/services/ports/authentications_view.h"

namespace platform {
class Button;
}

namespace Game::Frontend::UI::View::Authentications {

// The title view (Authentication): sign in, enter the game, settings and bug report. The game
// lands here after a restart, an expired session, and at boot for a player without account data.
// With an account record stored the sign-in button is hidden and enter-game shown; without one
// the layout's looks stay.
class AuthenticationsView final : public Navigation::View::BaseView, public GameSystem::IAuthenticationsView {
public:
    platform::Button* btnSignIn = nullptr;
    platform::Button* btnEnterGame = nullptr;
    platform::Button* btnSetting = nullptr;
    platform::Button* btnBugReport = nullptr;

    Navigation::View::ViewIndex ViewIndex() const override { return _viewIndex; }
    // Sign-in and enter-game run one tap after another, queued; settings and report bound once.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    // The state is not read.
    platform::Task<> SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                platform::CancellationToken token) override;

    // The manage-account popup on its login content, every content reachable; completes once shown.
    platform::Task<> OnClickSignInAsync(platform::CancellationToken token);
    // The loading screen into the main menu, without forcing the meta game's start-up again.
    platform::Task<> EnterGameAsync(platform::CancellationToken token) override;
    // The home settings and the report popups, on the application's quit token, not awaited.
    static void OnClickSetting();
    static void OnClickReport();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    const Navigation::View::ViewIndex _viewIndex = Navigation::View::ViewIndex::Authentication;
    // Held, never disposed by the view: each ends with its button.
    platform::Subscription _signIn;
    platform::Subscription _enterGame;
};

}  // namespace Game::Frontend::UI::View::Authentications

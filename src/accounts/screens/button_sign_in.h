#pragma once

#include <functional>
#include <memory>

#include "config/types/sign_in_type.h"
#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace Game::Accounts::Screens {

// One sign-in button of the account center: the provider's label, a tick when the account is
// signed in with it, and a dark shade over it when it cannot be pressed.
class ButtonSignIn final : public platform::Component {
public:
    // A press's action, shared so that states built again keep the same one.
    using Action = std::shared_ptr<const std::function<void()>>;

    struct State {
        bool isSignedIn = false;
        SignInType signInType = SignInType::None;
        bool isEnabled = false;
        Action onClick;

        // The action takes no part: two states showing the same are equal.
        friend bool operator==(const State& a, const State& b) noexcept {
            return a.isSignedIn == b.isSignedIn && a.signInType == b.signInType && a.isEnabled == b.isEnabled;
        }
    };

    platform::Button* button = nullptr;
    platform::Text* text = nullptr;
    platform::GameObject* goTick = nullptr;
    platform::GameObject* goDark = nullptr;

    // Binds the press once, however often it is called.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Complete when it returns.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Runs the state's action; nothing without one.
    void OnClickSignIn();

    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

}  // namespace Game::Accounts::Screens

template <>
struct std::hash<Game::Accounts::Screens::ButtonSignIn::State> {
    size_t operator()(const Game::Accounts::Screens::ButtonSignIn::State& s) const noexcept {
        return (static_cast<size_t>(s.signInType) << 2) | (static_cast<size_t>(s.isSignedIn) << 1) |
               static_cast<size_t>(s.isEnabled);
    }
};

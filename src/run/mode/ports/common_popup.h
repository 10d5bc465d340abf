#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "run/services/ports/popup_controller.h"
#include "run/services/ports/recording_ports.h"

namespace Game {

// The generic confirmation dialog (popup Common).
struct CommonPopup {
    // A button's action. Functions have no equality of their own, so an action compares by the
    // callable it was made from: copies are equal, separately made actions are not.
    class Action {
    public:
        Action() = default;
        template <class F>
        requires std::is_invocable_v<F&> &&(!std::is_same_v<std::decay_t<F>, Action>)
            Action(F f) {  // NOLINT: made from any callable, as a std::function would be
            if constexpr (std::is_pointer_v<F> || std::is_same_v<F, std::function<void()>>) {
                if (!static_cast<bool>(f)) return;
            }
            fn_ = std::make_shared<std::function<void()>>(std::move(f));
        }
        explicit operator bool() const noexcept { return fn_ && *fn_; }
        void operator()() const {
            if (*this) (*fn_)();
        }
        friend bool operator==(const Action& a, const Action& b) noexcept { return a.fn_ == b.fn_; }

    private:
        std::shared_ptr<std::function<void()>> fn_;
    };

    struct ButtonState {
        std::string ButtonTitle;
        Action OnClick;
        friend bool operator==(const ButtonState&, const ButtonState&) = default;
    };
    // Reject and accept buttons show only when present; the close control runs its state's
    // action when it has one (the dialog stays), else closes the dialog. The title is kept and
    // compared, never shown.
    struct State : GameSystem::IPopupState {
        State() = default;
        State(std::string title, std::string description, std::optional<ButtonState> rejectState,
              std::optional<ButtonState> acceptState, std::optional<ButtonState> closeState)
            : Title(std::move(title)),
              Description(std::move(description)),
              RejectState(std::move(rejectState)),
              AcceptState(std::move(acceptState)),
              CloseState(std::move(closeState)) {}
        State(std::string description, std::optional<ButtonState> rejectState,
              std::optional<ButtonState> acceptState, std::optional<ButtonState> closeState)
            : State(std::string(), std::move(description), std::move(rejectState), std::move(acceptState),
                    std::move(closeState)) {}

        std::string Title;
        std::string Description;
        std::optional<ButtonState> RejectState;
        std::optional<ButtonState> AcceptState;
        std::optional<ButtonState> CloseState;

        friend bool operator==(const State& a, const State& b) {
            return a.Title == b.Title && a.Description == b.Description && a.RejectState == b.RejectState &&
                   a.AcceptState == b.AcceptState && a.CloseState == b.CloseState;
        }
        // "State { Title = ..., Description = ..., RejectState = ..., ... }"
        std::string ToString() const;
    };

    // A test's click on the last dialog the recording controller showed, by the dialog's rules:
    // a reject or accept click hides the dialog, then runs the button's action; the close control
    // runs the close action when there is one, else hides the dialog. False when the dialog has
    // no such button (nothing happens).
    enum class Click { Reject, Accept, Close };
    static bool ClickLast(GameSystem::RecordingPopupController& popups, Click click);
    // The last dialog shown, or null.
    static std::shared_ptr<State> LastShown(const GameSystem::RecordingPopupController& popups);
};

}  // namespace Game

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "run/services/ports/popup_controller.h"
#include "run/services/ports/recording_ports.h"

namespace Game {

// The generic confirmation dialog (popup Common).
struct CommonPopup {
    struct ButtonState {
        std::string ButtonTitle;
        std::function<void()> OnClick;
    };
    // Reject and accept buttons show only when present; the close control runs its state's
    // action when it has one (the dialog stays), else closes the dialog.
    struct State : GameSystem::IPopupState {
        std::string Title;
        std::string Description;
        std::optional<ButtonState> RejectState;
        std::optional<ButtonState> AcceptState;
        std::optional<ButtonState> CloseState;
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

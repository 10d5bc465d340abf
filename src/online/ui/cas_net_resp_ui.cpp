/*
 * Turns a failed registration into a titled message for the player: fixed text for a taken
 * username or email, the server's own text otherwise.
 */
#include "online/ui/cas_net_resp_ui.h"

namespace Quendar::Online {

ServerMessage CasNetRespUI::RegisteringErrorToMessage(const CasErr<RegisterError, QuendarSession>& error) {
    ServerMessage message{"#register_error", std::string()};
    switch (error.Error) {
        case RegisterError::UsernameAlreadyTaken:
            message.Content = "#Username already taken. Please choose another one.";
            break;
        case RegisterError::EmailAlreadyTaken:
            message.Content = "#Email already taken. Please choose another one.";
            break;
        default:
            // An absent message becomes empty text, under the same title.
            message.Content = error.Message.value_or(std::string());
            break;
    }
    return message;
}

}  // namespace Quendar::Online

#pragma once

#include "navigation/i_view_state.h"
#include "run/services/ports/popup_controller.h"

namespace Game::Navigation::Popup {

// One index enum for the whole game: the rules' port declares it, the screens use it from here.
using PopupIndex = Game::GameSystem::PopupIndex;
using IPopupState = Quendar::Navigation::IPopupState;

}  // namespace Game::Navigation::Popup

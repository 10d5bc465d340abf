#pragma once

#include "run/services/ports/popup_controller.h"
#include "run/services/ports/view_controller.h"

namespace Quendar::Navigation {

// What a view is switched to with; each view with parameters declares its own. The one marker is
// the meta game's view port's, so a state made there reaches the views.
using IViewState = Game::GameSystem::IViewStateBase;

// The one popup state marker is the rules' port's, so a state made here opens through it.
using IPopupState = Game::GameSystem::IPopupState;

}  // namespace Quendar::Navigation

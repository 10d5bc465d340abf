#pragma once

#include "run/services/ports/popup_controller.h"

namespace Quendar::Navigation {

// What a view is switched to with; each view with parameters declares its own.
class IViewState {
public:
    virtual ~IViewState() = default;
};

// The one popup state marker is the rules' port's, so a state made here opens through it.
using IPopupState = Game::GameSystem::IPopupState;

}  // namespace Quendar::Navigation

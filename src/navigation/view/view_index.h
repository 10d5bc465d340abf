#pragma once

#include "run/services/ports/view_controller.h"

namespace Game::Navigation::View {

// One index enum for the menu views: the meta game's view port declares it, the screens use it
// from here.
using ViewIndex = Game::GameSystem::ViewIndex;

}  // namespace Game::Navigation::View

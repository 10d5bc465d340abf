#pragma once

#include "platform/scene/component.h"
#include "run/combat_model/world/stage_event_view.h"

namespace Game {

// The stage-event screen in the combat scene: its view lifecycle on a scene component, which the
// world activates and orders among the run screens.
class IStageEventScreen : public platform::Component, public IStageEventView {};

}  // namespace Game

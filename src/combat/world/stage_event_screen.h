#pragma once

#include "combat/model/world/stage_event_view_lifecycle.h"
#include "platform/scene/component.h"

namespace Game {

// The stage-event screen in the combat scene: its view lifecycle on a scene component, which the
// world activates and orders among the run screens.
class IStageEventScreen : public platform::Component, public IStageEventViewLifecycle {};

}  // namespace Game

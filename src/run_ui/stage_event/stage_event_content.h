#pragma once

#include <string>
#include <vector>

#include "config/types/stage_event_type.h"

namespace Game::RunUI {

// Every sprite the stage-event screen loads for days of `types`: each event's picture, every
// option kind's button art and icon on that event, the pictures' frames and the log cells'
// backgrounds of every fortune, and the stat rows' rise and fall arrows. Each address once.
std::vector<std::string> StageEventScreenAddresses(const std::vector<StageEventType>& types);

}  // namespace Game::RunUI

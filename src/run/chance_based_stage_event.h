#pragma once

#include "run/stage_event.h"

namespace Game {

// Marks the events whose good outcome is a draw against the chance rule, so effects that raise
// success chances can find them.
class IChanceBasedStageEvent : public virtual IStageEvent {};

}  // namespace Game

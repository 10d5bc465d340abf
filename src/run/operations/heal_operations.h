#pragma once

#include "run/base_gameplay_mode.h"
#include "run/entities/event_context.h"

namespace Game::Gameplay::Operations {

class HealOperations {
public:
    // Heals the context's Target up to its maximum, never above; a heal at full health records
    // a change of 0. No amplification here: callers and request modifiers decide the amount.
    static void Execute(BaseGameplayModeData& data, float healAmount, const EventContext& context);
};

}  // namespace Game::Gameplay::Operations

#pragma once

#include "run/entities/event_context.h"

namespace Game {
struct BaseGameplayModeData;
}  // namespace Game

namespace Game::Gameplay::Operations {

class EnemyOperations {
public:
    // Takes the context's Target off the board without a death: its slot is cleared only while it
    // still holds that enemy, and the leave is shown either way.
    static void Leave(BaseGameplayModeData& data, const EventContext& context);
};

}  // namespace Game::Gameplay::Operations

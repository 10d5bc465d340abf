#pragma once

#include <memory>

#include "run/combat_model/combat_state_data.h"
#include "run/stage_event_data.h"

namespace Game {
struct BaseGameplayModeData;
}

namespace Game::Factories {

// The data a battle starts with, from the run and the stage event being played. Draws nothing:
// the new data's deck copies the run's DrawingCard stream.
class CombatStateDataFactory {
public:
    // For the run's current stage event (stageEventData.currentStageEventData).
    static std::shared_ptr<CombatStateData> FromGameplayModeData(BaseGameplayModeData& data);
    // For the given event; none is an invalid-operation error. A chapter
    // missing from the chapter table logs the indexer's line and is a key-not-found error.
    static std::shared_ptr<CombatStateData> FromGameplayModeData(
        BaseGameplayModeData& data, const Gameplay::StageEvents::Data* currentStageEventData);
};

}  // namespace Game::Factories

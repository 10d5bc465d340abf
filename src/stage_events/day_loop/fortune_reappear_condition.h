#pragma once

#include "run/base_gameplay_mode.h"
#include "run/stage_event_condition.h"

namespace Game::Gameplay::StageEvents::Conditions {

// Keeps a fortune event from coming back soon: a fortune-group type last chosen at stage s is left
// out while stages s+1 to s+4 are chosen (the run's stage is still the previous day's then).
class FortuneReappearCondition final : public IStageEventCondition {
public:
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;
};

}  // namespace Game::Gameplay::StageEvents::Conditions

/*
 * Looks up the run's extra success rate for an event's type and decides an outcome by comparing
 * one random draw with the resulting rate.
 */
#include "stage_events/contract/chance_base_stage_event_operations.h"

#include "run/base_gameplay_mode.h"

namespace Game::Gameplay::StageEvents {

float ChanceBaseStageEventOperations::GetRate(const IStageEvent& stageEvent,
                                              const BaseGameplayModeData& runData) {
    float additional = 0;
    if (runData.stageEventData) {
        const auto& rates = runData.stageEventData->additionalSuccessRate;
        if (auto it = rates.find(stageEvent.Type()); it != rates.end()) additional = it->second;
    }
    return 0.5f + additional;
}

bool ChanceBaseStageEventOperations::IsPositiveOutcome(const IStageEvent& stageEvent,
                                                       BaseGameplayModeData& runData) {
    // Drawn before the rate is looked up, so the stream advances even when the rate makes the
    // outcome certain.
    const float drawn = runData.randomState.Get(RandomType::EventContent).value.NextFloat();
    return drawn < GetRate(stageEvent, runData);
}

}  // namespace Game::Gameplay::StageEvents

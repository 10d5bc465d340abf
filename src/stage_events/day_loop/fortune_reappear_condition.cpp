/*
 * Decides whether an event type may enter the random pools by comparing the stage it last appeared
 * at with the run's current stage.
 */
#include "stage_events/day_loop/fortune_reappear_condition.h"

#include "run/factories/stage_event_type_extensions.h"
#include "run/stage_event_state_data.h"

namespace Game::Gameplay::StageEvents::Conditions {

bool FortuneReappearCondition::IsIncludedInRandomPools(BaseGameplayModeData& runData,
                                                       StageEventType eventType) {
    if (StageEventTypeExtensions::ToEventGroupType(eventType) != EventGroup::Fortune) return true;
    if (!runData.stageEventData) return true;
    const auto& last = runData.stageEventData->lastStageEventTypeAppeared;
    const auto it = last.find(eventType);
    // Last seen at 10: stage 13 asks 10 < 10 and keeps it out, stage 14 asks 10 < 11 and lets it
    // in.
    return it == last.end() || it->second < runData.stage - 3;
}

}  // namespace Game::Gameplay::StageEvents::Conditions

/*
 * Registers the eight events that fight or open a run, one call for each type, so that they can
 * later be looked up by name once the registries are initialised from what was registered here.
 */
#include "stage_events/events/fighting_day_events.h"

#include "stage_events/contract/register_stage_event.h"
#include "stage_events/events/battle_events.h"
#include "stage_events/events/fight_or_leave_events.h"
#include "stage_events/events/mimic_surprise.h"
#include "stage_events/events/run_opening_events.h"

namespace Game::StageEvents {

void RegisterFightingDayEvents() {
    using Gameplay::StageEvents::RegisterStageEvent;
    RegisterStageEvent<BeginRun>();
    RegisterStageEvent<Tutorial>();
    RegisterStageEvent<NormalBattle>();
    RegisterStageEvent<EliteBattle>();
    RegisterStageEvent<BossBattle>();
    RegisterStageEvent<MimicSurprise>();
    RegisterStageEvent<TrialOfTheStrong>();
    RegisterStageEvent<ThievesGang>();
}

}  // namespace Game::StageEvents
